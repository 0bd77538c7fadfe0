/*
 * Drives the blocs of the drug catalogue against a loopback server: the search term, the paged
 * list that follows it, and the details of one drug. A text typed into the search bloc becomes the
 * term unless it is a product code, and each change of term makes the list bloc start again or go
 * back to its initial state. The details bloc loads a drug on request, and its states are recorded
 * as text. Failures reach the recording error handler, which is registered once for the whole run.
 * Requests and dialogs are cleared before each test or row, so the counts start at zero.
 */
#include "../catalogue_fixtures.h"
#include "core/errors/error_handler.h"
#include "core/errors/error_services.h"
#include "core/network/http_client.h"
#include "features/drugs/application/blocs/drug_details/drug_details_bloc.h"
#include "features/drugs/application/blocs/drugs_list/drugs_list_bloc.h"
#include "features/drugs/application/blocs/drugs_list_search/drugs_list_search_bloc.h"
#include "features/drugs/data/api/drugs_client.h"
#include "support/await_task.h"
#include "support/close_and_drain.h"
#include "support/loopback_world.h"
#include "support/recording_error_handler.h"
#include "support/test_main.h"

#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

using zqv::test::RecordingErrorHandler;

/// Every state a holder emits from now on, in text form.
template <class H> QStringList* recordStates(H& holder)
{
    // The list lives on the heap because the listener outlasts this call. It is deleted when the
    // holder is destroyed, so the returned pointer must not be read after that. States from before
    // the call are not in it.
    auto* seen = new QStringList;
    holder.keep(holder.listen([seen](const auto& state) { seen->append(textOf(state)); }));
    QObject::connect(&holder, &QObject::destroyed, [seen] { delete seen; });
    return seen;
}

// The slash at the end lets an id and another slash be appended, as in "12/".
const QString drugsPath = QStringLiteral("/api/v1/mobile/drugs/");

/// Drugs of a term over two pages of 25, which the world's catalogue does not have.
QList<DrugList> manyStatins()
{
    // 40 rows make a full page of 25 and a last one of 15, so the second page also ends the list.
    QList<DrugList> rows;
    for (int n = 1; n <= 40; ++n)
        rows.append(
            { n, QStringLiteral("statin %1").arg(n), { QStringLiteral("Brand %1").arg(n) } });
    return rows;
}

} // namespace

class DrugCatalogueBlocsTest : public QObject {
    Q_OBJECT

    LoopbackWorld world;
    // Refers into `world`, which must stay declared above it, since members are initialised in
    // order of declaration. For the same reason `client` comes after `http`: it is destroyed first
    // and never outlives what it points to.
    FixtureServer& server = world.server;
    HttpClient http;
    std::unique_ptr<DrugsClientImpl> client;
    RecordingErrorHandler dialogs;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(world.start());
        // The server's address is read only after the start has succeeded.
        http.setBaseUrl(server.baseUrl());
        client = std::make_unique<DrugsClientImpl>(&http);
        // The services keep a pointer to `dialogs`, so `cleanupTestCase` takes it out again before
        // the test object goes.
        provideFailureServices({ &dialogs, nullptr });
    }
    void cleanupTestCase() { provideFailureServices({}); }
    void init()
    {
        // Handlers set on the shared server are not cleared here, so a test that adds one removes
        // it itself.
        dialogs.shown.clear();
        server.clearRequests();
    }

    // A product code typed or pasted into the catalogue search is no drug name: only a text
    // of nothing but the digits 0-9 is dropped.
    void digitOnlyTermsAreDropped_data()
    {
        // `term` is what the search holds after `typed` follows "warfarin": the old term if the
        // text was dropped, otherwise the text itself, untrimmed.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("term");
        QTest::newRow("code") << "123"
                              << "warfarin";
        QTest::newRow("long code") << "036000291452"
                                   << "warfarin";
        // A pattern that ends in `$` would also match just before a final line break and drop this
        // text, which is more than digits.
        QTest::newRow("code and line break") << "123\n"
                                             << "123\n";
        QTest::newRow("code and blank") << "123 "
                                        << "123 ";
        QTest::newRow("name and number") << "ibuprofen 200"
                                         << "ibuprofen 200";
        QTest::newRow("dose") << "12 mg"
                              << "12 mg";
        // `QChar::isDigit` accepts these digits too, so the check has to be limited to 0-9.
        QTest::newRow("other digits") << QString::fromUtf8("١٢٣") << QString::fromUtf8("١٢٣");
        // An empty text has no character that is not a digit, so a plain "all are digits" test
        // would drop it and the search could not be cleared.
        QTest::newRow("cleared") << ""
                                 << "";
    }
    void digitOnlyTermsAreDropped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, term);
        auto holder = own(new DrugsListSearchBloc);
        auto& search = *holder;
        // Sent before the recording starts, so that `seen` holds only what the typed text brings
        // about.
        search.add(SearchEventSearch { QStringLiteral("warfarin") });
        QStringList* seen = recordStates(search);
        search.add(SearchEventSearch { typed });
        QCoreApplication::processEvents();
        QCOMPARE(search.searchTerm(), term);
        // A dropped text must emit nothing, not even the old term again. This tells the cases
        // apart by the expected term, so no row may type "warfarin" itself.
        QCOMPARE(seen->size(), term == QLatin1String("warfarin") ? 0 : 1);
        closeAndDrain(holder);
    }

    // The list follows the term: nothing is asked while it is empty, a term loads page 1 of
    // 25, the next page appends, and an empty term goes back to the initial state.
    void listFollowsTheTermAndPages()
    {
        auto search = own(new DrugsListSearchBloc);
        // The list follows the search bloc through a plain pointer, so the search is made first
        // and the list comes first in `closeAndDrain`.
        auto list = own(new DrugsListBloc(*client, search.get()));
        QCOMPARE(list->stateCase(), QStringLiteral("initial"));

        // The wait is set up before the event is added, so a quick change of state cannot slip
        // past it. It is moved into `awaitTask`, so each step below needs a new one.
        auto settled = list->loaded();
        search->add(SearchEventSearch { QString() });
        QVERIFY(
            std::holds_alternative<PaginatedListInitial<DrugList>>(awaitTask(std::move(settled))));
        QCOMPARE(server.requests().size(), 0);

        const QList<DrugList> expected = manyStatins();
        // The handler keeps a reference to the local `expected`, which is why it is taken off the
        // server before the test ends.
        server.on(
            "GET", drugsPath, [&](const RecordedRequest& r) { return pageOf(r, expected, 10); });
        settled = list->loaded();
        search->add(SearchEventSearch { QStringLiteral("statin") });
        auto first = std::get<PaginatedListLoaded<DrugList>>(awaitTask(std::move(settled)));
        // `count` is the total of 40 that the server reports, while `data` has just the 25 rows of
        // the first page.
        QCOMPARE(first.count, expected.size());
        QCOMPARE(first.data, expected.mid(0, 25));
        QCOMPARE(server.requests().last().path, drugsPath);
        // The query is compared as raw bytes, so the order of the parameters is fixed along with
        // their values.
        QCOMPARE(
            server.requests().last().rawQuery, QByteArray("search=statin&page_size=25&page=1"));

        list->add(PaginatedListNextPageRequested<DrugList> {});
        // The second page adds 15 rows to the 25 already there. With all 40 loaded, nothing more
        // can be asked for.
        QTRY_COMPARE(list->dataCount(), int(expected.size()));
        QCOMPARE(
            server.requests().last().rawQuery, QByteArray("search=statin&page_size=25&page=2"));
        QVERIFY(!list->canLoadMore());

        // The same term again, or a product code, changes no search state: nothing reloads.
        const qsizetype asked = server.requests().size();
        search->add(SearchEventSearch { QStringLiteral("statin") });
        search->add(SearchEventSearch { QStringLiteral("0360002") });
        // A request that should not happen cannot be polled for, so the test gives it 50 ms to
        // show up.
        QTest::qWait(50);
        QCOMPARE(server.requests().size(), asked);
        QCOMPARE(list->dataCount(), int(expected.size()));

        settled = list->loaded();
        search->add(SearchEventSearch { QString() });
        QVERIFY(
            std::holds_alternative<PaginatedListInitial<DrugList>>(awaitTask(std::move(settled))));
        QCOMPARE(server.requests().size(), asked);
        closeAndDrain(list, search);
        server.off("GET", drugsPath);
    }

    void failedPageIsShownAndLeavesAnEmptyList()
    {
        // A server and client of its own keep the 503 away from the shared ones. The dialogs are
        // still shared, as the failure services hold for the whole process.
        FixtureServer failing;
        QVERIFY(failing.start());
        failing.on("GET", drugsPath, FixtureResponse::json(R"({"detail":"Try later."})", 503));
        HttpClient failingHttp;
        failingHttp.setBaseUrl(failing.baseUrl());
        DrugsClientImpl failingClient(&failingHttp);
        auto search = own(new DrugsListSearchBloc);
        auto list = own(new DrugsListBloc(failingClient, search.get()));

        auto settled = list->loaded();
        search->add(SearchEventSearch { QStringLiteral("warfarin") });
        // `std::get` insists on the loaded state: a failed first page is not a state of its own
        // here but an empty list with count 0. The failure shows only in the dialog, with the text
        // of the answer's "detail".
        const auto empty = std::get<PaginatedListLoaded<DrugList>>(awaitTask(std::move(settled)));
        QCOMPARE(empty.count, 0);
        QVERIFY(empty.data.isEmpty());
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown.first().messages, QStringList { QStringLiteral("Try later.") });
        closeAndDrain(list, search);
    }

    // The drug shown is not fetched again; another one is, and so is the same one after a
    // failure, which is shown and leaves the error state.
    void detailsFetchOnlyWhatIsNotShown()
    {
        auto details = own(new DrugDetailsBloc(*client));
        QStringList* seen = recordStates(*details);
        const auto request = [&](qint64 id) { details->add(DrugDetailsEventDrugRequested { id }); };
        const Drug drug12 = worldAnswer<Drug>(world, drugsPath + QStringLiteral("12/"));
        // Compares the decoded drug with the world's raw record, so that an expectation built from
        // an empty answer cannot pass unnoticed.
        QCOMPARE(drug12.name, sample::textOf(*world.world().find("drugs", 12), "name"));
        const QString loaded12 = textOf(DrugDetailsState { DrugDetailsLoaded { drug12 } });

        request(12);
        // Each fetch adds two states, loading and then its outcome, so the expected counts below
        // go 2, 4, 6.
        QTRY_COMPARE(seen->size(), 2);
        QCOMPARE(*seen, (QStringList { QStringLiteral("DrugDetailsState.loading()"), loaded12 }));
        QCOMPARE(server.requests().last().path, drugsPath + QStringLiteral("12/"));

        request(12);
        // Nothing is emitted for the drug already shown, so there is no state to wait for, and a
        // short pause stands in for it.
        QTest::qWait(50);
        QCOMPARE(seen->size(), 2);
        QCOMPARE(server.requestsTo(drugsPath + QStringLiteral("12/")).size(), 1);

        // An id without a drug gives a 404. Entry 2 is the loading state and entry 3 the error,
        // whose own `error` is null because the failure goes to the dialog.
        request(99999);
        QTRY_COMPARE(seen->size(), 4);
        QCOMPARE(seen->at(3), QStringLiteral("DrugDetailsState.error(error: null)"));
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown.first().code, QStringLiteral("404"));

        // The error has replaced drug 12 as the current state, so this request counts as new and
        // brings the path's total to 2.
        request(12);
        QTRY_COMPARE(seen->size(), 6);
        QCOMPARE(seen->at(5), loaded12);
        QCOMPARE(server.requestsTo(drugsPath + QStringLiteral("12/")).size(), 2);
        closeAndDrain(details);
    }

    // Of two drugs asked for before either answer, the later is shown, whatever order the
    // answers come in.
    void laterRequestWinsOverALateAnswer()
    {
        FixtureServer slow;
        QVERIFY(slow.start());
        QList<std::pair<QString, FixtureReply>> pending;
        slow.onDeferred("GET", drugsPath + QStringLiteral("*"),
            [&](const RecordedRequest& r, FixtureReply reply) {
                pending.append({ r.path, reply });
            });
        HttpClient slowHttp;
        slowHttp.setBaseUrl(slow.baseUrl());
        DrugsClientImpl slowClient(&slowHttp);
        auto details = own(new DrugDetailsBloc(slowClient));

        details->add(DrugDetailsEventDrugRequested { 3 });
        details->add(DrugDetailsEventDrugRequested { 4 });
        // Both requests must have arrived before either is answered, or the two lookups would not
        // overlap.
        QTRY_COMPARE(pending.size(), 2);
        const auto answer = [&](qint64 id) {
            // Looked up by path, since the order in which the two requests reach the server is not
            // relied on. The wait above ensures that both ids are found.
            const auto it = std::find_if(pending.begin(), pending.end(),
                [&](const auto& p) { return p.first == drugsPath + QString::number(id) + u'/'; });
            it->second.send(world.answer({ .method = "GET",
                .path = it->first,
                .hasQuery = false,
                .rawQuery = {},
                .headers = {},
                .body = {} }));
        };
        // The later request is answered first and shown. The answer for drug 3 then comes when it
        // is out of date and must leave drug 4 in place, with 100 ms for a wrong change to appear.
        answer(4);
        QTRY_VERIFY(std::holds_alternative<DrugDetailsLoaded>(details->state()));
        answer(3);
        QTest::qWait(100);
        QCOMPARE(std::get<DrugDetailsLoaded>(details->state()).drug.id, 4);
        closeAndDrain(details);
    }
};

ZQV_GUILESS_TEST_MAIN(DrugCatalogueBlocsTest)
#include "drug_catalogue_blocs_test.moc"
