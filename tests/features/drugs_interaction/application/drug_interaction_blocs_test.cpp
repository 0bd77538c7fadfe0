// The interaction check holders over loopback HTTP against the sample back end.
#include "core/blocs/holder_ptr.h"
#include "core/errors/error_services.h"
#include "features/drugs/data/api/drugs_client.h"
#include "features/drugs_interaction/application/blocs/drug_drug_interaction/drug_drug_interaction_bloc.h"
#include "features/drugs_interaction/application/blocs/drug_drug_interaction_search/drug_drug_interaction_search_bloc.h"
#include "features/drugs_interaction/application/blocs/drug_watchlist_interaction/drug_watchlist_interaction_bloc.h"
#include "features/drugs_interaction/data/api/drugs_interaction_client.h"
#include "features/watchlists/data/api/watchlists_client.h"
#include "support/accounts_harness.h"
#include "support/await_task.h"
#include "support/backend_answers.h"
#include "support/close_and_drain.h"
#include "support/drugs_backend.h"
#include "support/signed_in_backend.h"
#include "support/test_main.h"

#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

constexpr qint64 screenDrug = 12;
constexpr qint64 patient = PatientsBackend::firstPatientId;
const QString catalogue = QStringLiteral("/api/v1/mobile/drugs/");
const QString pairsPath = QStringLiteral("/api/v1/mobile/drugs/interactions/");
const QString watchlistCheck = QStringLiteral("/api/v1/mobile/drugs/12/interaction/watchlist/*");
const QString marker = QStringLiteral("/api/v1/mobile/drugs/1/");

using SearchLoaded = DrugDrugInteractionSearchLoaded;
using CustomLoaded = DrugDrugInteractionLoaded;
using WatchlistLoaded = DrugWatchlistInteractionLoaded;

/// Counts the states a holder emits from now on.
template <class Holder> struct Emissions {
    explicit Emissions(Holder& holder)
        : subscription(holder.listen([this](const auto&) { ++count; }))
    {
    }
    int count = 0;
    Subscription subscription;
};

/// The second drug id of each pair in a check's body.
QList<qint64> secondIdsOf(const RecordedRequest& request)
{
    QList<qint64> ids;
    const auto body = request.json();
    for (const auto& pair : body.as_object().at("drugPairs").as_array())
        ids.append(pair.as_array().at(1).as_int64());
    return ids;
}

} // namespace

class DrugInteractionBlocsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SignedInBackend> session;
    RecordingErrorHandler errors;
    std::shared_ptr<DrugsClient> drugs;
    std::shared_ptr<DrugsInteractionClient> interactions;
    std::shared_ptr<WatchlistsClient> watchlists;
    HolderPtr<DrugDrugInteractionSearchBloc> search;
    HolderPtr<DrugWatchlistInteractionBloc> watchlistResult;
    HolderPtr<DrugDrugInteractionBloc> customResult;

    /// The three holders of one screen: the result holders follow the search holder before
    /// it starts.
    void openScreen(std::optional<qint64> patientId)
    {
        search = own(new DrugDrugInteractionSearchBloc(patientId, watchlists));
        watchlistResult
            = own(new DrugWatchlistInteractionBloc(screenDrug, interactions, search.get()));
        customResult
            = own(new DrugDrugInteractionBloc(drugs, screenDrug, interactions, search.get()));
        search->add(DrugDrugInteractionSearchStarted {});
        spinUntil([&] {
            return !std::holds_alternative<DrugDrugInteractionSearchInitial>(search->state());
        });
    }

    const SearchLoaded& searchLoaded() const { return std::get<SearchLoaded>(search->state()); }
    const CustomLoaded& custom() const { return std::get<CustomLoaded>(customResult->state()); }
    const WatchlistLoaded& watchlist() const
    {
        return std::get<WatchlistLoaded>(watchlistResult->state());
    }

    /// Waits until neither result holder is checking.
    void waitForResults()
    {
        QCoreApplication::processEvents();
        spinUntil([&] {
            return !std::holds_alternative<DrugDrugInteractionLoading>(customResult->state())
                && !std::holds_alternative<DrugWatchlistInteractionLoading>(
                    watchlistResult->state());
        });
    }

    /// Runs what the holders have queued, then sends one request of its own through the same
    /// client and waits for its answer, so that whatever they sent before has arrived.
    void flushRequests()
    {
        QCoreApplication::processEvents();
        awaitTask(drugs->get(1));
    }
    qsizetype requestsBesidesMarkers() const
    {
        const QList<RecordedRequest>& all = session->server.requests();
        return std::count_if(
            all.begin(), all.end(), [](const RecordedRequest& r) { return r.path != marker; });
    }

    QList<DrugsInteraction> expectedFor(const QList<DrugList>& matches) const
    {
        QList<DrugsInteraction> expected;
        for (const DrugList& drug : matches)
            expected.append(session->backend.interactions().interaction(screenDrug, drug.id));
        return expected;
    }

    QList<DrugList> catalogueRows(qint64 count) const
    {
        QList<DrugList> rows;
        for (qint64 id = 1; id <= count; ++id)
            rows.append(session->backend.patients().data().catalogueDrugRow(id));
        return rows;
    }

    /// A catalogue that answers 10 rows a page whatever size is asked, out of `total`
    /// matches: more drugs match than a first page holds.
    void serveTenAPage(qint64 total)
    {
        session->server.on(
            "GET", catalogue, [rows = catalogueRows(total)](const RecordedRequest& r) {
                const auto answer
                    = DrugsBackend::page(rows, queryValue(r, "page").toLongLong(), 10);
                return answer ? jsonOf(*answer) : notFound();
            });
    }

private Q_SLOTS:
    void init()
    {
        session = std::make_unique<SignedInBackend>();
        QVERIFY(session->ok());
        drugs = std::make_shared<DrugsClientImpl>(&session->http);
        interactions = std::make_shared<DrugsInteractionClientImpl>(&session->http);
        watchlists = std::make_shared<WatchlistsClientImpl>(&session->http);
        errors.shown.clear();
        provideFailureServices({ &errors, nullptr });
    }

    void cleanup()
    {
        closeAndDrain(customResult, watchlistResult, search);
        provideFailureServices({});
        session.reset();
    }

    void searchHolderStarts_data()
    {
        QTest::addColumn<std::optional<qint64>>("patientId");
        QTest::newRow("signed out") << std::optional<qint64>();
        QTest::newRow("patient without watchlists")
            << std::optional<qint64>(SampleBackend::newPatientId);
        QTest::newRow("patient with watchlists") << std::optional<qint64>(patient);
    }

    void searchHolderStarts()
    {
        QFETCH(std::optional<qint64>, patientId);
        openScreen(patientId);
        const QList<Watchlist> expected
            = patientId ? session->backend.watchlists().watchlists(*patientId) : QList<Watchlist>();
        QCOMPARE(searchLoaded().watchlists, expected);
        QCOMPARE(searchLoaded().searchTerm, QString());
        waitForResults();
        if (!expected.isEmpty()) {
            QCOMPARE(searchLoaded().selectedWatchlistId, std::optional(expected.first().id));
            // The first watchlist is checked at once, with the empty term.
            QCOMPARE(watchlist().drugsInteractions,
                session->backend.interactions().withWatchlist(screenDrug, expected.first().id, ""));
        } else {
            QCOMPARE(searchLoaded().selectedWatchlistId, std::nullopt);
            QVERIFY(
                std::holds_alternative<DrugWatchlistInteractionInitial>(watchlistResult->state()));
        }
        QVERIFY(std::holds_alternative<DrugDrugInteractionInitial>(customResult->state()));
        QVERIFY(errors.shown.isEmpty());
        if (patientId == patient)
            QVERIFY(expected.size() >= 2); // what searchEvents relies on
    }

    void watchlistsThatFailToLoadStopTheScreen()
    {
        session->server.on("GET",
            QStringLiteral("/api/v1/mobile/patients/%1/drugwathlist/").arg(patient),
            FixtureResponse::json(R"({"detail":"Down for maintenance."})", 503));
        openScreen(patient);
        QVERIFY(std::holds_alternative<DrugDrugInteractionSearchError>(search->state()));
        QCOMPARE(errors.shown.size(), 1);
        QCOMPARE(errors.shown.first().messages, QStringList { "Down for maintenance." });
        session->server.clearRequests();
        search->add(DrugDrugInteractionSearchCustomDrugSelected {});
        search->add(DrugDrugInteractionSearchTermChanged { "aspirin" });
        search->add(DrugDrugInteractionSearchStarted {});
        flushRequests();
        QVERIFY(std::holds_alternative<DrugDrugInteractionSearchError>(search->state()));
        QCOMPARE(requestsBesidesMarkers(), 0);
    }

    // One event per step, from the first watchlist selected with the empty term; `emits`
    // says whether the search holder emitted for it, `checks` which result holder then
    // started a check.
    void searchEvents_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<bool>>("emits");
        QTest::addColumn<QStringList>("checks");
        QTest::newRow("2 characters check nothing, 3 do")
            << QStringList { "custom", "term:ab", "term:abc" } << QList<bool> { true, true, true }
            << QStringList { "", "", "custom" };
        QTest::newRow("the same term twice")
            << QStringList { "custom", "term:warf", "term:warf" }
            << QList<bool> { true, true, false } << QStringList { "", "custom", "" };
        QTest::newRow("the same tab twice")
            << QStringList { "watchlist:1", "watchlist:1" } << QList<bool> { true, false }
            << QStringList { "watchlist", "" };
        QTest::newRow("custom twice") << QStringList { "custom", "custom" }
                                      << QList<bool> { true, false } << QStringList { "", "" };
        QTest::newRow("to custom with a long term checks at once") << QStringList { "term:amlo",
            "custom" } << QList<bool> { true, true } << QStringList { "watchlist", "custom" };
        QTest::newRow("to a watchlist checks with the empty term") << QStringList { "custom",
            "watchlist:1" } << QList<bool> { true, true } << QStringList { "", "watchlist" };
        QTest::newRow("any term in a watchlist checks it") << QStringList { "term:a",
            "term:" } << QList<bool> { true, true } << QStringList { "watchlist", "watchlist" };
        QTest::newRow("blanks count: the term is not trimmed")
            << QStringList { "custom", "term:ab ", "term: ab " } << QList<bool> { true, true, true }
            << QStringList { "", "custom", "custom" };
    }

    void searchEvents()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<bool>, emits);
        QFETCH(QStringList, checks);
        openScreen(patient);
        waitForResults();
        const QList<Watchlist> lists = searchLoaded().watchlists;
        for (qsizetype i = 0; i < steps.size(); ++i) {
            const QString step = steps.at(i);
            session->server.clearRequests();
            Emissions<DrugDrugInteractionSearchBloc> emitted(*search);
            Emissions<DrugWatchlistInteractionBloc> watchlistChecks(*watchlistResult);
            Emissions<DrugDrugInteractionBloc> customChecks(*customResult);
            if (step == "custom")
                search->add(DrugDrugInteractionSearchCustomDrugSelected {});
            else if (step.startsWith("term:"))
                search->add(DrugDrugInteractionSearchTermChanged { step.mid(5) });
            else
                search->add(DrugDrugInteractionSearchWatchlistSelected {
                    lists.at(step.mid(10).toInt()).id });
            waitForResults();
            QCOMPARE(emitted.count, emits.at(i) ? 1 : 0);
            if (step.startsWith("term:"))
                QCOMPARE(searchLoaded().searchTerm, step.mid(5));
            QCOMPARE(searchLoaded().watchlists, lists);
            QStringList started;
            if (watchlistChecks.count > 0)
                started << "watchlist";
            if (customChecks.count > 0)
                started << "custom";
            QCOMPARE(started.join(","), checks.at(i));
            // The watchlist check sends the term as it is, the empty one included.
            for (const RecordedRequest& r : session->server.requests())
                if (r.path.contains("/interaction/watchlist/"))
                    QCOMPARE(queryValue(r, "search"), searchLoaded().searchTerm);
        }
    }

    void eventsBeforeTheWatchlistsAreDropped()
    {
        std::optional<FixtureReply> held;
        session->server.onDeferred("GET",
            QStringLiteral("/api/v1/mobile/patients/%1/drugwathlist/").arg(patient),
            [&](const RecordedRequest&, FixtureReply reply) { held = reply; });
        search = own(new DrugDrugInteractionSearchBloc(patient, watchlists));
        search->add(DrugDrugInteractionSearchStarted {});
        search->add(DrugDrugInteractionSearchCustomDrugSelected {});
        search->add(DrugDrugInteractionSearchTermChanged { "aspirin" });
        spinUntil([&] { return held.has_value(); });
        QVERIFY(std::holds_alternative<DrugDrugInteractionSearchInitial>(search->state()));
        const QList<Watchlist> lists = session->backend.watchlists().watchlists(patient);
        held->send(jsonOf(PaginatedResult<Watchlist> { lists, lists.size() }));
        spinUntil([&] { return std::holds_alternative<SearchLoaded>(search->state()); });
        QCOMPARE(searchLoaded(), (SearchLoaded { lists, lists.first().id, QString() }));
    }

    void customCheckPairsEveryMatch()
    {
        openScreen(std::nullopt);
        const QString term
            = session->backend.patients().data().catalogueDrug(screenDrug).name.left(4);
        const PaginatedResult<DrugList> matches = awaitTask(drugs->getAll(term, 1, 0));
        QVERIFY(matches.results.size() > 1);
        QVERIFY(std::any_of(matches.results.begin(), matches.results.end(),
            [](const DrugList& d) { return d.id == screenDrug; }));
        session->server.clearRequests();
        search->add(DrugDrugInteractionSearchTermChanged { term });
        waitForResults();
        QCOMPARE(custom().drugsInteractions, expectedFor(matches.results));
        QCOMPARE(custom().drugsInteractionsShowMore, QList<bool>(matches.results.size(), false));
        QCOMPARE(custom().page, qint64(1));
        QCOMPARE(custom().count, matches.count);
        QVERIFY(!custom().failed);
        // One catalogue search with page size 0, then one check pairing the screen's drug
        // with every match, itself included.
        const QList<RecordedRequest> searched = session->server.requestsTo(catalogue);
        QCOMPARE(searched.size(), 1);
        QCOMPARE(searched.first().rawQuery,
            "search=" + QUrl::toPercentEncoding(term) + "&page_size=0&page=1");
        const QList<RecordedRequest> checked = session->server.requestsTo(pairsPath);
        QCOMPARE(checked.size(), 1);
        QList<qint64> ids;
        for (const DrugList& d : matches.results)
            ids.append(d.id);
        QCOMPARE(secondIdsOf(checked.first()), ids);
        const auto body = checked.first().json();
        for (const auto& pair : body.as_object().at("drugPairs").as_array())
            QCOMPARE(pair.as_array().at(0).as_int64(), screenDrug);
    }

    void customCheckWithoutMatchesSendsNoPairs()
    {
        openScreen(std::nullopt);
        session->server.clearRequests();
        search->add(DrugDrugInteractionSearchTermChanged { "zzzq" });
        waitForResults();
        QCOMPARE(custom(), (CustomLoaded { {}, {}, 1, 0, false }));
        const QList<RecordedRequest> checked = session->server.requestsTo(pairsPath);
        QCOMPARE(checked.size(), 1);
        QCOMPARE(checked.first().body, QByteArray(R"({"drugPairs":[]})"));
    }

    void nextPagesAppend()
    {
        serveTenAPage(25);
        openScreen(std::nullopt);
        search->add(DrugDrugInteractionSearchTermChanged { "any" });
        waitForResults();
        QCOMPARE(custom().drugsInteractions.size(), 10);
        QCOMPARE(custom().count, qint64(25));
        customResult->add(DrugDrugInteractionShowMore { 3 });
        for (qint64 page = 2; page <= 3; ++page) {
            session->server.clearRequests();
            // Asked for again and again while it loads: fetched and appended once.
            for (int i = 0; i < 4; ++i)
                customResult->add(DrugDrugInteractionNextRequested {});
            spinUntil([&] { return custom().page == page; });
            flushRequests();
            const QList<RecordedRequest> searched = session->server.requestsTo(catalogue);
            QCOMPARE(searched.size(), 1);
            QCOMPARE(queryValue(searched.first(), "page_size"), QString("10"));
            QCOMPARE(queryValue(searched.first(), "page"), QString::number(page));
            QCOMPARE(custom().drugsInteractionsShowMore.size(), custom().drugsInteractions.size());
        }
        QCOMPARE(custom().drugsInteractions, expectedFor(catalogueRows(25)));
        QList<bool> flags(25, false);
        flags[3] = true;
        QCOMPARE(custom().drugsInteractionsShowMore, flags);
        QCOMPARE(custom().count, qint64(25));
    }

    void nextRequestedWithoutMoreToLoadDoesNothing_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("initial") << "initial";
        QTest::newRow("held equals count") << "all";
        QTest::newRow("held past count") << "past";
        QTest::newRow("after a failure") << "failed";
    }

    void nextRequestedWithoutMoreToLoadDoesNothing()
    {
        QFETCH(QString, state);
        openScreen(std::nullopt);
        if (state == "past") // the back end counts fewer matches than it answers findings for
            session->server.on("GET", catalogue, [rows = catalogueRows(5)](const RecordedRequest&) {
                return jsonOf(PaginatedResult<DrugList> { rows, 3 });
            });
        if (state == "failed")
            session->server.on("GET", catalogue, FixtureResponse::json(R"({"detail":"No."})", 500));
        if (state != "initial") {
            search->add(DrugDrugInteractionSearchTermChanged { "amlo" });
            waitForResults();
        }
        const DrugDrugInteractionState before = customResult->state();
        session->server.clearRequests();
        customResult->add(DrugDrugInteractionNextRequested {});
        flushRequests();
        QCOMPARE(requestsBesidesMarkers(), 0);
        QCOMPARE(customResult->state(), before);
    }

    void showMoreInvertsOneFlag_data()
    {
        QTest::addColumn<qint64>("index");
        QTest::addColumn<QList<bool>>("flags");
        QTest::newRow("third of five")
            << qint64(2) << QList<bool> { false, false, true, false, false };
        QTest::newRow("first") << qint64(0) << QList<bool> { true, false, false, false, false };
        QTest::newRow("past the end") << qint64(5) << QList<bool>(5, false);
        QTest::newRow("negative") << qint64(-1) << QList<bool>(5, false);
    }

    void showMoreInvertsOneFlag()
    {
        QFETCH(qint64, index);
        QFETCH(QList<bool>, flags);
        serveTenAPage(5);
        session->server.on("GET", watchlistCheck, jsonOf(expectedFor(catalogueRows(5))));
        openScreen(patient);
        waitForResults();
        watchlistResult->add(DrugWatchlistInteractionShowMore { index });
        QCOMPARE(watchlist().drugsInteractionsShowMore, flags);

        search->add(DrugDrugInteractionSearchCustomDrugSelected {});
        search->add(DrugDrugInteractionSearchTermChanged { "any" });
        waitForResults();
        customResult->add(DrugDrugInteractionShowMore { index });
        QCOMPARE(custom().drugsInteractionsShowMore, flags);
        // Inverted twice: clipped again.
        customResult->add(DrugDrugInteractionShowMore { index });
        QCOMPARE(custom().drugsInteractionsShowMore, QList<bool>(5, false));
        // The watchlist holder kept its own flags.
        QCOMPARE(watchlist().drugsInteractionsShowMore, flags);
    }

    void theLatestCheckWins()
    {
        openScreen(patient);
        waitForResults();
        search->add(DrugDrugInteractionSearchCustomDrugSelected {});
        // The first check's answer is held back until the second one has ended.
        QList<std::pair<RecordedRequest, FixtureReply>> held;
        session->server.onDeferred(
            "POST", pairsPath, [&](const RecordedRequest& r, FixtureReply reply) {
                held.append({ r, reply });
            });
        const auto answer = [this](const RecordedRequest& r) {
            QList<DrugsInteraction> found;
            for (qint64 id : secondIdsOf(r))
                found.append(session->backend.interactions().interaction(screenDrug, id));
            return jsonOf(found);
        };
        search->add(DrugDrugInteractionSearchTermChanged { "amlo" });
        spinUntil([&] { return held.size() == 1; });
        search->add(DrugDrugInteractionSearchTermChanged { "metf" });
        spinUntil([&] { return held.size() == 2; });
        held.at(1).second.send(answer(held.at(1).first));
        waitForResults();
        const CustomLoaded newer = custom();
        QCOMPARE(
            newer.drugsInteractions, expectedFor(awaitTask(drugs->getAll("metf", 1, 0)).results));
        held.at(0).second.send(answer(held.at(0).first));
        flushRequests();
        QCOMPARE(custom(), newer);

        // The same for the watchlist checks.
        QList<FixtureReply> heldChecks;
        QStringList terms;
        session->server.onDeferred(
            "GET", watchlistCheck, [&](const RecordedRequest& r, FixtureReply reply) {
                terms.append(queryValue(r, "search"));
                heldChecks.append(reply);
            });
        const qint64 w = searchLoaded().watchlists.first().id;
        search->add(DrugDrugInteractionSearchWatchlistSelected { w });
        spinUntil([&] { return heldChecks.size() == 1; });
        search->add(DrugDrugInteractionSearchTermChanged { "a" });
        spinUntil([&] { return heldChecks.size() == 2; });
        const DrugInteractionsBackend& table = session->backend.interactions();
        heldChecks.at(1).send(jsonOf(table.withWatchlist(screenDrug, w, terms.at(1))));
        waitForResults();
        heldChecks.at(0).send(jsonOf(table.withWatchlist(screenDrug, w, terms.at(0))));
        flushRequests();
        QCOMPARE(terms, (QStringList { "metf", "a" }));
        QCOMPARE(watchlist().drugsInteractions, table.withWatchlist(screenDrug, w, "a"));
    }

    void failedChecksEndEmptyAndSaySo_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        const QByteArray refused = R"({"detail":"No."})";
        QTest::newRow("catalogue search refused")
            << QByteArray("GET") << catalogue << 500 << refused;
        QTest::newRow("check refused") << QByteArray("POST") << pairsPath << 400 << refused;
        QTest::newRow("check answers without a severity")
            << QByteArray("POST") << pairsPath << 200
            << QByteArray(
                   R"([{"drug_id_1":12,"drug_name_1":"a","drug_name_2":"b","interaction_text":"t"}])");
        QTest::newRow("catalogue answers a list")
            << QByteArray("GET") << catalogue << 200 << QByteArray("[]");
        QTest::newRow("watchlist check refused")
            << QByteArray("GET") << watchlistCheck << 500 << refused;
    }

    void failedChecksEndEmptyAndSaySo()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        session->server.on(method, path, FixtureResponse::json(answer, status));
        openScreen(patient);
        waitForResults();
        if (path == watchlistCheck) {
            QCOMPARE(watchlist(), (WatchlistLoaded { {}, {}, true }));
        } else {
            QVERIFY(errors.shown.isEmpty());
            search->add(DrugDrugInteractionSearchCustomDrugSelected {});
            search->add(DrugDrugInteractionSearchTermChanged { "amlo" });
            waitForResults();
            QCOMPARE(custom(), (CustomLoaded { {}, {}, 1, 0, true }));
        }
        flushRequests();
        QCOMPARE(errors.shown.size(), 1);
    }

    void aFailedFurtherPageKeepsTheRows()
    {
        serveTenAPage(25);
        openScreen(std::nullopt);
        search->add(DrugDrugInteractionSearchTermChanged { "any" });
        waitForResults();
        const CustomLoaded first = custom();
        session->server.on("POST", pairsPath, FixtureResponse::json(R"({"detail":"No."})", 500));
        customResult->add(DrugDrugInteractionNextRequested {});
        spinUntil([&] { return custom().failed; });
        QCOMPARE(custom().drugsInteractions, first.drugsInteractions);
        QCOMPARE(custom().page, qint64(1));
        QVERIFY(!custom().canLoadMore());
        QCOMPARE(errors.shown.size(), 1);
        // A new term checks again from the first page.
        session->server.on("POST", pairsPath, [this](const RecordedRequest& r) {
            QList<DrugsInteraction> found;
            for (qint64 id : secondIdsOf(r))
                found.append(session->backend.interactions().interaction(screenDrug, id));
            return jsonOf(found);
        });
        search->add(DrugDrugInteractionSearchTermChanged { "anything" });
        waitForResults();
        QCOMPARE(custom(),
            (CustomLoaded {
                first.drugsInteractions, first.drugsInteractionsShowMore, 1, 25, false }));
    }

    void resultHoldersOutliveTheirSearchHolder()
    {
        openScreen(patient);
        waitForResults();
        closeAndDrain(search);
        watchlistResult->add(DrugWatchlistInteractionShowMore { 0 });
        customResult->add(DrugDrugInteractionNextRequested {});
        flushRequests();
        QVERIFY(watchlist().drugsInteractionsShowMore.value(0));
    }

    void patientIdIsTheAccountsFirst_data()
    {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QList<qint64>>("patients");
        QTest::addColumn<std::optional<qint64>>("patientId");
        QTest::newRow("patient") << "Patient" << QList<qint64> { 7, 9 } << std::optional<qint64>(7);
        QTest::newRow("doctor") << "Doctor" << QList<qint64> { 4, 2 } << std::optional<qint64>(4);
        QTest::newRow("no patients") << "Patient" << QList<qint64> {} << std::optional<qint64>();
    }

    void patientIdIsTheAccountsFirst()
    {
        QFETCH(QString, userType);
        QFETCH(QList<qint64>, patients);
        QFETCH(std::optional<qint64>, patientId);
        AuthAuthenticated signedIn;
        signedIn.account.userType = userType;
        signedIn.account.patients = patients;
        QCOMPARE(firstPatientIdOf(signedIn), patientId);
        QCOMPARE(firstPatientIdOf(AuthUnauthenticated {}), std::nullopt);
        QCOMPARE(firstPatientIdOf(AuthInitial {}), std::nullopt);
    }
};

ZQV_GUILESS_TEST_MAIN(DrugInteractionBlocsTest)
#include "drug_interaction_blocs_test.moc"
