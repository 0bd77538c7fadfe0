/*
 * Runs a paged list against a local HTTP server, so that the search term, the query string, the
 * decoding and the paging state are checked together. An event on the search or list bloc leads to
 * getPage(), whose request the server answers from the query alone, or with whatever route a test
 * has installed instead. The tests then spin until the list reports the expected page, count or
 * state. Server, client and dialog recorder live for the whole run, while both blocs are made anew
 * for each test and drained after it.
 */
#include "core/blocs/paginated_list/paginated_list_bloc.h"
#include "core/errors/error_handler.h"
#include "core/errors/error_services.h"
#include "core/network/http_client.h"
#include "support/await_task.h"
#include "support/close_and_drain.h"
#include "support/fixture_server.h"
#include "support/recording_error_handler.h"
#include "support/test_main.h"

#include <QTest>
#include <QUrlQuery>

using namespace zqv;
using namespace zqv::test;

namespace {

struct LoopbackDrug {
    qint64 id = 0;
    QString name;
    bool operator==(const LoopbackDrug&) const = default;
    static constexpr const char* typeName = "Drug";
    // The table is built on the first call and kept in a static, so the returned reference stays
    // valid for the rest of the run.
    static const auto& fields()
    {
        static const auto table = std::tuple { field("id", "id", &LoopbackDrug::id),
            field("name", "name", &LoopbackDrug::name) };
        return table;
    }
};

/// A paged list over the back end's listing, as the feature lists are built.
class LoopbackDrugsList : public PaginatedListBloc<LoopbackDrug> {
    Q_OBJECT
public:
    LoopbackDrugsList(HttpClient* client, SearchBloc* search)
        : PaginatedListBloc(search)
        , m_client(client)
    {
    }

    QCoro::Task<PaginatedResult<LoopbackDrug>> getPage(QString search, qint64 page) override
    {
        // Built outside the co_await: g++ 12 miscompiles braced lists inside one.
        QList<QueryParameter> query;
        // The order of these appends is the order on the wire. pagesThroughTheListing() compares
        // the whole raw query, and answerForAnOlderTermIsDropped() matches its start, so search
        // has to stay first.
        query.append({ QStringLiteral("search"), QueryValue(search) });
        query.append({ QStringLiteral("page_size"), QueryValue(25) });
        query.append({ QStringLiteral("page"), QueryValue(page) });
        HttpRequest request
            = m_client->compose(HttpMethod::Get, QStringLiteral("/api/v1/drugs/"), query);
        co_return co_await m_client->fetch<PaginatedResult<LoopbackDrug>>(std::move(request));
    }

private:
    // Borrowed: the client must outlive the list and any page request still under way.
    HttpClient* m_client;
};

using zqv::test::RecordingErrorHandler;

/// The listing "<term> <n>" for n in [0, 60), 25 to a page.
FixtureResponse listing(const RecordedRequest& request)
{
    const QUrlQuery query(QString::fromUtf8(request.rawQuery));
    // Full decoding turns %2B back into a plus sign, so the names in the answer show the term as
    // it was typed.
    const QString term = query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded);
    const qint64 page = query.queryItemValue(QStringLiteral("page")).toLongLong();
    boost::json::array results;
    // Pages count from 1. Page 1 gives 0 to 24, page 3 starts at 50 and is cut off at 60, leaving
    // ten rows, and page 4 would start at 75 and give none.
    for (qint64 n = (page - 1) * 25; n < qMin(page * 25, qint64(60)); ++n)
        results.push_back(boost::json::object {
            { "id", n }, { "name", toJsonString(term + u' ' + QString::number(n)) } });
    // The count is the size of the whole listing, not of this page. The next field holds text on
    // pages 1 and 2 and null on page 3, which marks the end.
    const boost::json::object body { { "count", 60 },
        { "next", page < 3 ? boost::json::value("more") : nullptr }, { "previous", nullptr },
        { "results", results } };
    return FixtureResponse::json(QByteArray::fromStdString(boost::json::serialize(body)));
}

} // namespace

class PaginatedListLoopbackTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(server.start());
        client.setBaseUrl(server.baseUrl());
        provideFailureServices({ &dialogs, nullptr });
    }

    // The recorder and the request log outlive a test, so both are cleared here. The route is set
    // again because some tests replace it with a failing or deferred one.
    void init()
    {
        dialogs.shown.clear();
        server.clearRequests();
        server.on("GET", QStringLiteral("/api/v1/drugs/*"), listing);
        search = own(new SearchBloc);
        list = own(new LoopbackDrugsList(&client, search.get()));
    }

    void cleanup() { closeAndDrain(list, search); }

    void pagesThroughTheListing()
    {
        // Taken before the search event is sent, so the loaded state cannot slip by unobserved.
        auto settled = list->loaded();
        search->add(SearchEventSearch { QStringLiteral("a+b") });
        const auto first
            = std::get<PaginatedListLoaded<LoopbackDrug>>(awaitTask(std::move(settled)));
        QCOMPARE(first.count, 60);
        QCOMPARE(first.data.size(), 25);
        QCOMPARE(first.data.first().name, QStringLiteral("a+b 0"));
        const auto& sent = server.requests().last();
        // The plus sign must travel as %2B, since a bare one in a query is commonly read as a
        // space.
        QCOMPARE(sent.rawQuery, QByteArray("search=a%2Bb&page_size=25&page=1"));

        // Each page is awaited before the next is requested. The rows add up as 25 + 25 + 10 = 60.
        for (int page = 2; page <= 3; ++page) {
            list->add(PaginatedListNextPageRequested<LoopbackDrug> {});
            spinUntil([&] { return list->page() == page; });
        }
        QCOMPARE(list->dataCount(), 60);
        QVERIFY(!list->canLoadMore());
        QCOMPARE(list->items()->count(), 60);
        QCOMPARE(dialogs.shown.size(), 0);
    }

    void failedPagesEmptyTheListAndShowTheFailure_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::newRow("server error") << QByteArray(R"({"detail":"boom"})") << 500;
        // The status is 200 but next is a number, so this row fails in decoding rather than as an
        // HTTP error.
        QTest::newRow("undecodable page")
            << QByteArray(R"({"count":60,"next":3,"results":[]})") << 200;
    }

    void failedPagesEmptyTheListAndShowTheFailure()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        list->add(PaginatedListRefreshRequested<LoopbackDrug> {});
        spinUntil([&] { return list->stateCase() == u"loaded"; });
        QCOMPARE(list->dataCount(), 25);

        // Swapped in after page 1 has loaded, so the failure hits a list that already holds 25
        // rows. Those rows are dropped and the page number falls back to 1.
        server.on("GET", QStringLiteral("/api/v1/drugs/*"), FixtureResponse::json(answer, status));
        list->add(PaginatedListNextPageRequested<LoopbackDrug> {});
        spinUntil([&] { return list->count() == 0; });
        QCOMPARE(list->page(), 1);
        QCOMPARE(list->dataCount(), 0);
        QCOMPARE(list->items()->count(), 0);
        QCOMPARE(dialogs.shown.size(), 1);
    }

    void answerForAnOlderTermIsDropped()
    {
        // The answer for "a" is held back until "ab" has been answered.
        std::optional<FixtureReply> held;
        std::optional<RecordedRequest> heldRequest;
        server.onDeferred("GET", QStringLiteral("/api/v1/drugs/*"),
            [&](const RecordedRequest& request, FixtureReply reply) {
                // The trailing ampersand keeps "search=ab&" from matching, so just the older term
                // is held back.
                if (request.rawQuery.startsWith("search=a&")) {
                    held.emplace(std::move(reply));
                    heldRequest = request;
                } else {
                    reply.send(listing(request));
                }
            });
        search->add(SearchEventSearch { QStringLiteral("a") });
        // The second term may be sent only once the server holds the first request; otherwise the
        // older request might not be in flight at all.
        spinUntil([&] { return held.has_value(); });
        search->add(SearchEventSearch { QStringLiteral("ab") });
        spinUntil([&] { return list->stateCase() == u"loaded"; });
        held->send(listing(*heldRequest));
        const int before = server.requests().size();
        // A later request proves the held answer has been received and handled.
        list->add(PaginatedListNextPageRequested<LoopbackDrug> {});
        spinUntil([&] { return list->page() == 2; });
        QVERIFY(server.requests().size() > before);
        // Had the late answer been accepted, the first row would read "a 0".
        QCOMPARE(std::get<PaginatedListLoaded<LoopbackDrug>>(list->state()).data.first().name,
            QStringLiteral("ab 0"));
    }

private:
    FixtureServer server;
    HttpClient client;
    RecordingErrorHandler dialogs;
    HolderPtr<SearchBloc> search;
    HolderPtr<LoopbackDrugsList> list;
};

ZQV_TEST_MAIN(PaginatedListLoopbackTest)
#include "paginated_list_loopback_test.moc"
