/*
 * Tests the paged list holder together with the search holder it may follow. A refresh, a next
 * page or a new search term leads to getPage, which the test subclass answers from memory as JSON
 * that is then decoded like a real reply. Requests are logged in order and can be held, so a test
 * lets answers arrive late, twice or in the wrong order by releasing them by index. Results are
 * read from the emitted states, from the current state and from the item model, which adds a
 * loader row while more can be loaded.
 */
#include "core/blocs/paginated_list/paginated_list_bloc.h"
#include "core/errors/error_handler.h"
#include "core/errors/error_services.h"
#include "core/network/http_error.h"
#include "support/close_and_drain.h"
#include "support/recording_error_handler.h"
#include "support/test_main.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <qcoro/qcorosignal.h>

using namespace zqv;
using namespace zqv::test;

namespace {

// The smallest item type the list can hold. Its field table serves both to decode the JSON and to
// write the text forms checked below.
struct Drug {
    qint64 id = 0;
    QString name;
    bool operator==(const Drug&) const = default;
    static constexpr const char* typeName = "Drug";
    static const auto& fields()
    {
        // Built on the first call and then shared, so handing out a reference is fine and the
        // member pointers are taken once the type is complete.
        static const auto table
            = std::tuple { field("id", "id", &Drug::id), field("name", "name", &Drug::name) };
        return table;
    }
};

// One request's barrier. Every request gets its own, so opening one leaves the other held requests
// waiting.
class PageGate : public QObject {
    Q_OBJECT
public:
    void open() { Q_EMIT opened(); }
Q_SIGNALS:
    void opened();
};

/// Lets queued resumptions and the work they post run.
void settle()
{
    for (int round = 0; round < 4; ++round)
        QCoreApplication::sendPostedEvents();
}

/// An in-process paged listing: items "<term> <n>" for n in [0, total), answered as the
/// back end's JSON and decoded like a REST answer. With `held`, every request waits until
/// the test releases it.
class DrugsListBloc : public PaginatedListBloc<Drug> {
    Q_OBJECT
public:
    explicit DrugsListBloc(SearchBloc* search = nullptr, bool showResultsWhenFilterEmpty = true)
        : PaginatedListBloc(search, showResultsWhenFilterEmpty)
    {
    }

    // The gate is shared between this log entry and the suspended request, so it lives on
    // whichever of them goes first.
    struct Request {
        QString search;
        qint64 page;
        std::shared_ptr<PageGate> gate;
    };

    // The request is logged before the wait, so a held one already counts in requests. Failure and
    // content are decided after the wait, from the fields as they are on release. The term is
    // taken by value because a reference could dangle while the coroutine is suspended.
    QCoro::Task<PaginatedResult<Drug>> getPage(QString search, qint64 page) override
    {
        auto gate = std::make_shared<PageGate>();
        requests.append({ search, page, gate });
        if (held)
            co_await qCoro(gate.get(), &PageGate::opened);
        if (failing.contains(page))
            throw HttpError(failing.value(page), QStringLiteral("failed"));
        co_return PaginatedResult<Drug>::fromJson(pageJson(search, page));
    }

    // Takes the position in the request log, counted from 0, and not the page number: after a
    // first load, index 1 may well be page 2.
    void release(qsizetype request)
    {
        requests[request].gate->open();
        settle();
    }

    json::value pageJson(const QString& search, qint64 page) const
    {
        json::array results;
        // Pages count from 1. With 60 items and 25 to a page, page 3 runs from 50 to the smaller
        // of 75 and 60, which is ten items; a page past the end is empty.
        for (qint64 n = (page - 1) * pageSize; n < qMin(page * pageSize, total); ++n)
            results.push_back(json::object {
                { "id", n }, { "name", toJsonString(search + u' ' + QString::number(n)) } });
        return json::object { { "count", total }, { "next", nullptr }, { "previous", nullptr },
            { "results", results } };
    }

    qint64 total = 60;
    qint64 pageSize = 25;
    bool held = false;
    // Maps a page number to the error its request ends with; pages not listed here succeed.
    QHash<qint64, HttpError::Kind> failing;
    QList<Request> requests;
};

/// Stands in for the root component's error dialog.
using zqv::test::RecordingErrorHandler;

using State = PaginatedListState<Drug>;
using Loaded = PaginatedListLoaded<Drug>;

const Loaded& loadedOf(const DrugsListBloc& bloc)
{
    static const Loaded none { -1, -1, {} };
    const auto* l = std::get_if<Loaded>(&bloc.state());
    return l ? *l : none;
}

// Owns a list and, on request, the search it follows, and writes down the case of every state the
// list emits. The recorder captures this, so a ListRun must not be copied or moved.
struct ListRun {
    HolderPtr<SearchBloc> search;
    HolderPtr<DrugsListBloc> list;
    QStringList states;

    explicit ListRun(bool withSearch = false, bool showResultsWhenFilterEmpty = true)
    {
        if (withSearch)
            search = own(new SearchBloc);
        list = own(new DrugsListBloc(search.get(), showResultsWhenFilterEmpty));
        QObject::connect(list.get(), &BlocBase::stateChanged, list.get(),
            [this] { states << list->stateCase(); });
    }
    // Both holders are closed and their pending work is run while states still exists, since the
    // recorder writes to it.
    ~ListRun() { closeAndDrain(list, search); }
};

} // namespace

class PaginatedListBlocTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Done once for the whole class: failures are reported to dialogs, which init empties before
    // each test and each row so that counts start at 0.
    void initTestCase() { provideFailureServices({ &dialogs, nullptr }); }
    void init() { dialogs.shown.clear(); }

    // A page needs an integer count and a results array. The two links may be absent, null or
    // text, but another type makes the whole page fail, and so does one bad item.
    void pagesDecode_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        QTest::newRow("links null") << QByteArray(
            R"({"count":1,"previous":null,"next":null,"results":[{"id":1,"name":"a"}]})")
                                    << true;
        QTest::newRow("links text") << QByteArray(
            R"({"count":1,"previous":"x","next":"y","results":[{"id":1,"name":"a"}]})")
                                    << true;
        QTest::newRow("links absent") << QByteArray(R"({"count":0,"results":[]})") << true;
        QTest::newRow("next a number")
            << QByteArray(R"({"count":0,"next":2,"results":[]})") << false;
        QTest::newRow("previous an object")
            << QByteArray(R"({"count":0,"previous":{},"results":[]})") << false;
        QTest::newRow("results missing") << QByteArray(R"({"count":0})") << false;
        QTest::newRow("results null") << QByteArray(R"({"count":0,"results":null})") << false;
        QTest::newRow("count missing") << QByteArray(R"({"results":[]})") << false;
        // 1.0 is refused although its value is whole: the count has to be written as an integer.
        QTest::newRow("count with a fraction")
            << QByteArray(R"({"count":1.0,"results":[]})") << false;
        QTest::newRow("a bad item")
            << QByteArray(R"({"count":2,"results":[{"id":1,"name":"a"},{"id":"2","name":"b"}]})")
            << false;
        QTest::newRow("not an object") << QByteArray(R"([])") << false;
    }

    void pagesDecode()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        bool decoded = false;
        QString error;
        // A decoding error is an expected outcome here and is kept as text, so that a row with the
        // wrong result can say why.
        try {
            const auto page = fromJsonText<PaginatedResult<Drug>>(json);
            decoded = true;
            // The listing's total, not the page's length.
            QCOMPARE(page.count, json.contains("\"count\":1") ? 1 : 0);
        } catch (const DecodingError& e) {
            error = e.text();
        }
        QVERIFY2(decoded == decodes, qPrintable(error));
        // The path in the message counts from 0, so the second item with its text id is reported
        // as results[1].id.
        if (!decodes && json.contains("\"id\":\"2\""))
            QVERIFY2(error.contains("results[1].id"), qPrintable(error));
    }

    // QString has no field table, so the caller passes a reader for one item. The count stays 7
    // although only two items came, because it is the listing's total.
    void pagesUseTheGivenItemReader()
    {
        const auto page = PaginatedResult<QString>::fromJson(
            json::parse(R"({"count":7,"results":[{"n":"x"},{"n":"y"}]})"),
            [](const json::value& v) { return decodeText(v.at("n"), "Row", JsonPath {}); });
        QCOMPARE(page.results, (QList<QString> { "x", "y" }));
        QCOMPARE(page.count, 7);
    }

    void textForms()
    {
        const State loaded = Loaded { 1, 2, { Drug { 1, "a" } } };
        QCOMPARE(textOf(loaded),
            QStringLiteral("PaginatedListState<Drug>.loaded(page: 1, count: "
                           "2, data: [Drug(id: 1, name: a)])"));
        QCOMPARE(textOf(State { PaginatedListInitial<Drug> {} }),
            QStringLiteral("PaginatedListState<Drug>.initial()"));
        QCOMPARE(textOf(State { PaginatedListLoading<Drug> {} }),
            QStringLiteral("PaginatedListState<Drug>.loading()"));
        QCOMPARE(textOf(PaginatedListEvent<Drug> { PaginatedListRefreshRequested<Drug> {} }),
            QStringLiteral("PaginatedListEvent<Drug>.refreshRequested()"));
        QCOMPARE(textOf(PaginatedListEvent<Drug> { PaginatedListNextPageRequested<Drug> {} }),
            QStringLiteral("PaginatedListEvent<Drug>.nextRequested()"));
        QCOMPARE(textOf(SearchState { "ab" }), QStringLiteral("SearchState(searchTerm: ab)"));
        QCOMPARE(textOf(SearchEvent { SearchEventSearch { "ab" } }),
            QStringLiteral("SearchEvent.search(term: ab)"));
        QVERIFY(!canLoadMore<Drug>(PaginatedListInitial<Drug> {}));
        QVERIFY(!canLoadMore<Drug>(PaginatedListLoading<Drug> {}));
        // More can be loaded while fewer items are held than the count says: 1 of 2 is open, 1 of
        // 1 is done, and 2 of 1 is done as well, so a total that shrank does not cause endless
        // requests.
        QVERIFY(canLoadMore<Drug>(Loaded { 1, 2, { Drug {} } }));
        QVERIFY(!canLoadMore<Drug>(Loaded { 1, 1, { Drug {} } }));
        QVERIFY(!canLoadMore<Drug>(Loaded { 1, 1, { Drug {}, Drug {} } }));
    }

    void pagesAppendUntilTheTotal()
    {
        ListRun run;
        auto* list = run.list.get();
        QSignalSpy inserted(list->items(), &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(list->items(), &QAbstractItemModel::modelReset);
        // Nothing is held here, so the request finishes without suspending and the states can be
        // checked straight after add.
        list->add(PaginatedListRefreshRequested<Drug> {});
        QCOMPARE(run.states, (QStringList { "loading", "loaded" }));
        QCOMPARE(loadedOf(*list).page, 1);
        QCOMPARE(loadedOf(*list).count, 60);
        QCOMPARE(loadedOf(*list).data.size(), 25);
        QVERIFY(list->canLoadMore());
        QCOMPARE(list->items()->count(), 26); // 25 items and the loader row
        // The term is empty, so the name is just the separating blank and the number.
        QCOMPARE(list->items()->get(24).toMap().value("name").toString(), QStringLiteral(" 24"));

        // Each event is finished before the next is added, so these ask for pages 2 and 3; the
        // held case further down behaves differently.
        list->add(PaginatedListNextPageRequested<Drug> {});
        list->add(PaginatedListNextPageRequested<Drug> {});
        QCOMPARE(loadedOf(*list).page, 3);
        QCOMPARE(loadedOf(*list).data.size(), 60);
        QCOMPARE(loadedOf(*list).data.last().id, 59);
        QVERIFY(!list->canLoadMore());
        // The list is complete at 25 + 25 + 10 items, so the loader row is gone and rows equal
        // items.
        QCOMPARE(list->items()->count(), 60);
        QCOMPARE(list->requests.size(), 3);
        QCOMPARE(list->requests[2].page, 3);

        list->add(PaginatedListNextPageRequested<Drug> {}); // nothing more to load
        QCOMPARE(list->requests.size(), 3);
        QCOMPARE(reset.size(), 0);
        // One insertion for each page and no reset: a reset would make an attached view rebuild
        // itself and lose its position.
        QCOMPARE(inserted.size(), 3);
        // The second page landed as rows 25..50 (24 rows of it plus the new loader row).
        QCOMPARE(inserted[1].at(1).toInt(), 25);
        QCOMPARE(inserted[1].at(2).toInt(), 50);
    }

    void nextPageBeforeTheFirstPageDoesNothing()
    {
        ListRun run;
        run.list->held = true;
        run.list->add(PaginatedListRefreshRequested<Drug> {});
        run.list->add(PaginatedListNextPageRequested<Drug> {});
        // The event is dropped while the first page is loading, not queued: after the release the
        // list is still at page 1.
        QCOMPARE(run.list->requests.size(), 1);
        run.list->release(0);
        QCOMPARE(loadedOf(*run.list).page, 1);
    }

    void failedPagesEmptyTheList_data()
    {
        QTest::addColumn<qint64>("failingPage");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("dialogsShown");
        // The kinds travel as int, so the enum needs no registration as a column type. A cancelled
        // request empties the list like the others but shows no dialog.
        QTest::newRow("page 1, server error") << 1LL << int(HttpError::Kind::Response) << 1;
        QTest::newRow("page 1, cancelled") << 1LL << int(HttpError::Kind::Cancelled) << 0;
        QTest::newRow("page 2 after page 1") << 2LL << int(HttpError::Kind::Response) << 1;
    }

    void failedPagesEmptyTheList()
    {
        QFETCH(qint64, failingPage);
        QFETCH(int, kind);
        QFETCH(int, dialogsShown);
        ListRun run;
        run.list->failing.insert(failingPage, HttpError::Kind(kind));
        run.list->add(PaginatedListRefreshRequested<Drug> {});
        // Page 1 has succeeded by now and put 25 items in the list, so this row shows that a later
        // failure removes those too.
        if (failingPage == 2)
            run.list->add(PaginatedListNextPageRequested<Drug> {});
        // There is no failed state: the list ends as loaded with nothing in it, and a count of 0
        // means that no further page can be asked for.
        QCOMPARE(run.list->state(), State(Loaded { 1, 0, {} }));
        QCOMPARE(run.list->items()->count(), 0);
        QCOMPARE(dialogs.shown.size(), dialogsShown);
    }

    void emptyTermWithoutResultsFetchesNothing()
    {
        // With a search and with results for an empty term switched off, the list has nothing to
        // ask for until a term is given.
        ListRun run(true, false);
        QSignalSpy settled(run.list.get(), &PaginatedListBlocBase::settled);
        run.list->add(PaginatedListRefreshRequested<Drug> {});
        QCOMPARE(run.list->requests.size(), 0);
        QCOMPARE(run.states, QStringList { "initial" });
        // A second refresh ends in the same state: nothing emitted, yet it settles.
        run.list->add(PaginatedListRefreshRequested<Drug> {});
        QCOMPARE(run.states, QStringList { "initial" });
        // Settled is announced for each refresh even when the state stays equal, so someone
        // waiting on a refresh is not left hanging.
        QCOMPARE(settled.size(), 2);
    }

    void followsItsSearchTerm()
    {
        ListRun run(true, false);
        // No refresh event is sent to the list: the new term alone makes it load.
        run.search->add(SearchEventSearch { "a" });
        QCOMPARE(run.states, (QStringList { "loading", "loaded" }));
        QCOMPARE(run.list->requests.last().search, QStringLiteral("a"));
        QCOMPARE(loadedOf(*run.list).data.first().name, QStringLiteral("a 0"));

        run.search->add(SearchEventSearch { "a" }); // the term already held: no reload
        QCOMPARE(run.list->requests.size(), 1);

        // Clearing the term drops the loaded rows and returns to the initial state without a
        // request, as this list shows nothing for an empty term.
        run.search->add(SearchEventSearch { "" });
        QCOMPARE(run.states.last(), QStringLiteral("initial"));
        QCOMPARE(run.list->requests.size(), 1);

        run.search->add(SearchEventSearch { " " }); // blanks are a term
        QCOMPARE(run.list->requests.size(), 2);
    }

    // The search holder starts with an empty term, yet its first search for "" still gets through,
    // and the list loads once. From the second time on, an equal term is ignored.
    void firstSearchOfANewHolderIsEmitted()
    {
        ListRun run(true, true);
        run.search->add(SearchEventSearch { "" });
        QCOMPARE(run.list->requests.size(), 1);
        run.search->add(SearchEventSearch { "" });
        QCOMPARE(run.list->requests.size(), 1);
    }

    void latestSearchWins_data()
    {
        QTest::addColumn<bool>("olderAnswersLast");
        QTest::newRow("answers in order") << false;
        QTest::newRow("older answer last") << true;
    }

    void latestSearchWins()
    {
        QFETCH(bool, olderAnswersLast);
        ListRun run(true);
        run.list->held = true;
        run.search->add(SearchEventSearch { "a" });
        run.search->add(SearchEventSearch { "ab" });
        // The second term does not wait for the first: both requests are under way, and the list
        // has to choose between their answers.
        QCOMPARE(run.list->requests.size(), 2);
        if (olderAnswersLast) {
            run.list->release(1);
            run.list->release(0);
        } else {
            run.list->release(0);
            run.list->release(1);
        }
        QCOMPARE(loadedOf(*run.list).data.first().name, QStringLiteral("ab 0"));
        // The second loading state equals the first and is not emitted, and the answer for "a"
        // causes no state of its own in either order.
        QCOMPARE(run.states, (QStringList { "loading", "loaded" }));
    }

    void nextPageOvertakenByARefreshIsDropped()
    {
        ListRun run;
        run.list->add(PaginatedListRefreshRequested<Drug> {});
        // Set after the first refresh, so that page 1 is request 0 and is answered at once; page 2
        // becomes request 1 and the new refresh request 2.
        run.list->held = true;
        run.list->add(PaginatedListNextPageRequested<Drug> {});
        run.list->add(PaginatedListRefreshRequested<Drug> {});
        run.list->release(2); // the refresh
        run.list->release(1); // the stale page 2
        // Had the stale page been appended, the list would be at page 2 with 50 items.
        QCOMPARE(loadedOf(*run.list).page, 1);
        QCOMPARE(loadedOf(*run.list).data.size(), 25);
    }

    void duplicateNextPagesAppendOnce()
    {
        ListRun run;
        run.list->add(PaginatedListRefreshRequested<Drug> {});
        run.list->held = true;
        run.list->add(PaginatedListNextPageRequested<Drug> {});
        run.list->add(PaginatedListNextPageRequested<Drug> {});
        // The page to ask for follows from the loaded state, which is still page 1 for both
        // events, so the same page is asked for twice.
        QCOMPARE(run.list->requests[1].page, 2);
        QCOMPARE(run.list->requests[2].page, 2);
        run.list->release(1);
        run.list->add(PaginatedListNextPageRequested<Drug> {}); // page 3 asked
        run.list->release(2); // the duplicate page 2 must not take the list back
        run.list->release(3);
        // The answers arrive as page 2, page 2 again and page 3. Appending the duplicate would
        // give 85 items instead of 60.
        QCOMPARE(loadedOf(*run.list).page, 3);
        QCOMPARE(loadedOf(*run.list).data.size(), 60);
    }

    void loadedWaitsForTheNextSettledState()
    {
        ListRun run;
        run.list->held = true;
        // Asked for before the refresh, so the wait is in place when the list settles.
        auto waiting = run.list->loaded();
        run.list->add(PaginatedListRefreshRequested<Drug> {});
        settle();
        QVERIFY(!waiting.isReady()); // still loading
        run.list->release(0);
        settle();
        QVERIFY(waiting.isReady());
        // The task is ready, so this returns its value at once; it is moved because a task cannot
        // be copied.
        const State state = QCoro::waitFor(std::move(waiting));
        QCOMPARE(std::get<Loaded>(state).data.size(), 25);
    }

    void closedListLetsGoOfItsSearch()
    {
        auto search = own(new SearchBloc);
        auto owner = own(new DrugsListBloc(search.get()));
        const QPointer<DrugsListBloc> list = owner.get();
        list->held = true;
        search->add(SearchEventSearch { "a" });
        // Closes the list while a page is outstanding. The suspended request keeps the object
        // alive, so it is destroyed only after that request has been answered.
        owner.reset();
        settle();
        QVERIFY(list); // its page request is still waiting
        search->add(SearchEventSearch { "b" }); // must not reach the closed list
        QCOMPARE(list->requests.size(), 1);
        list->release(0);
        // The deletion is a deferred one and is asked for by type, since the plain sending in
        // settle may leave it queued.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!list);
        // The search outlives the list: a further term must find no connection to the destroyed
        // object.
        search->add(SearchEventSearch { "c" });
        closeAndDrain(search);
    }

    void refreshReplacesRowsWithoutAReset()
    {
        ListRun run(true);
        QSignalSpy reset(run.list->items(), &QAbstractItemModel::modelReset);
        QSignalSpy removed(run.list->items(), &QAbstractItemModel::rowsRemoved);
        run.search->add(SearchEventSearch { "a" });
        run.search->add(SearchEventSearch { "b" });
        QCOMPARE(run.list->items()->get(0).toMap().value("name").toString(), QStringLiteral("b 0"));
        QCOMPARE(run.list->items()->count(), 26);
        // The second term's own loading state clears the rows, and its answer then fills an empty
        // model, so old and new items are never shown together.
        QCOMPARE(removed.size(), 1); // "a"'s rows went when "b" started loading
        QCOMPARE(reset.size(), 0);
    }

    void qmlSendsTheListEvents()
    {
        ListRun run;
        // QML names an event by its case, the same word that stands in the event's text form.
        QVERIFY(run.list->send(QStringLiteral("refreshRequested")));
        QVERIFY(run.list->send(QStringLiteral("nextRequested")));
        QCOMPARE(run.list->page(), 2);
        QCOMPARE(run.list->count(), 60);
        // Counts the items alone, 50 after two pages, without the loader row that the item model
        // adds.
        QCOMPARE(run.list->dataCount(), 50);
        const QVariantMap state = run.list->stateValue().toMap();
        QCOMPARE(state.value("case").toString(), QStringLiteral("loaded"));
        QCOMPARE(state.value("data").toList().size(), 50);
    }

private:
    // The failure services hold its address for the whole run, so it belongs to the test object
    // and not to a single test.
    RecordingErrorHandler dialogs;
};

ZQV_TEST_MAIN(PaginatedListBlocTest)
#include "paginated_list_bloc_test.moc"
