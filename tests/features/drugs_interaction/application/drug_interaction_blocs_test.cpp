// The interaction check holders over loopback HTTP against the sample world.
#include "core/blocs/holder_ptr.h"
#include "core/errors/error_services.h"
#include "features/drugs/data/api/drugs_client.h"
#include "features/drugs_interaction/application/blocs/drug_drug_interaction/drug_drug_interaction_bloc.h"
#include "features/drugs_interaction/application/blocs/drug_drug_interaction_search/drug_drug_interaction_search_bloc.h"
#include "features/drugs_interaction/application/blocs/drug_watchlist_interaction/drug_watchlist_interaction_bloc.h"
#include "features/drugs_interaction/data/api/drugs_interaction_client.h"
#include "features/drugs_interaction/world_findings.h"
#include "features/watchlists/data/api/watchlists_client.h"
#include "support/await_task.h"
#include "support/close_and_drain.h"
#include "support/recording_error_handler.h"
#include "support/signed_in_world.h"
#include "support/test_main.h"

#include <QTest>
#include <QUrlQuery>

using namespace zqv;
using namespace zqv::test;

namespace {

/// Warfarin: the world holds interactions of it with drugs of its patient's watchlists.
constexpr qint64 screenDrug = 2;
/// Finds Warfarin and others in the world's catalogue (Ibuprofen as Motrin, Aspirin).
const QString severalMatches = QStringLiteral("rin");
const QString catalogue = QStringLiteral("/api/v1/mobile/drugs/");
const QString pairsPath = QStringLiteral("/api/v1/mobile/drugs/interactions/");
// The 2 in this path is screenDrug, so the pattern has to change together with that constant. The
// star stands for the watchlist id, which differs with the list selected.
const QString watchlistCheck = QStringLiteral("/api/v1/mobile/drugs/2/interaction/watchlist/*");
// The request that flushRequests sends itself. requestsBesidesMarkers leaves this path out of its
// count, so a holder's own request for drug 1 would go unnoticed there.
const QString marker = QStringLiteral("/api/v1/mobile/drugs/1/");

using SearchLoaded = DrugDrugInteractionSearchLoaded;
using CustomLoaded = DrugDrugInteractionLoaded;
using WatchlistLoaded = DrugWatchlistInteractionLoaded;

/// Counts the states a holder emits from now on.
template <class Holder> struct Emissions {
    // The callback captures this, so an Emissions object has to stay where it was built: the
    // callback of a copied or moved one would still count into the old object.
    explicit Emissions(Holder& holder)
        : subscription(holder.listen([this](const auto&) { ++count; }))
    {
    }
    int count = 0;
    // Declared after count on purpose: the counter is set to 0 before the callback can run, and on
    // destruction the subscription goes before the counter it writes to.
    Subscription subscription;
};

/// The second drug id of each pair in a check's body.
QList<qint64> secondIdsOf(const RecordedRequest& request)
{
    // Keeps the order of the body, so comparing the result checks the order of the pairs too:
    // {"drugPairs":[[2,9],[2,5]]} gives 9, 5.
    QList<qint64> ids;
    const auto body = request.json();
    for (const auto& pair : body.as_object().at("drugPairs").as_array())
        ids.append(pair.as_array().at(1).as_int64());
    return ids;
}

/// The value of `key` in the request's query, decoded ("+" a blank, as the back end reads it).
QString queryValueOf(const RecordedRequest& request, const QString& key)
{
    // QUrlQuery leaves a plus sign as it is, so the blank has to be put in before parsing:
    // "search=ab+" gives "ab ". A plus that belongs to the value travels as %2B and is not touched
    // by the replacement.
    return QUrlQuery(QString::fromUtf8(request.rawQuery).replace(u'+', QStringLiteral("%20")))
        .queryItemValue(key, QUrl::FullyDecoded);
}

} // namespace

// Each test gets its own world, server and clients from init and drives the holders by adding
// events. The search holder turns events into states, the two result holders follow those states
// and send their checks through the clients, and the tests compare the states reached with the
// requests the server recorded.
class DrugInteractionBlocsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SignedInWorld> session;
    // One object for the whole run, so init has to empty its list. Tests count the entries to see
    // that a failure is reported exactly once.
    RecordingErrorHandler errors;
    // The clients are built on the session's HTTP object, so they belong to the session made in
    // the same init and are of no use once cleanup has reset it.
    std::shared_ptr<DrugsClient> drugs;
    std::shared_ptr<DrugsInteractionClient> interactions;
    std::shared_ptr<WatchlistsClient> watchlists;
    // A test may leave some of these holders unopened, as eventsBeforeTheWatchlistsAreDropped does
    // with the two result holders; cleanup hands over all three regardless.
    HolderPtr<DrugDrugInteractionSearchBloc> search;
    HolderPtr<DrugWatchlistInteractionBloc> watchlistResult;
    HolderPtr<DrugDrugInteractionBloc> customResult;
    /// The world's patient with watchlists (the clinician's).
    qint64 patient = 0;

    /// The three holders of one screen: the result holders follow the search holder before
    /// it starts.
    void openScreen(std::optional<qint64> patientId)
    {
        // The result holders take a plain pointer to the search holder, so it has to be made
        // first. The start event has to come last: the first loaded state is what sets off the
        // check of the first watchlist, and a result holder built later could miss it.
        search = own(new DrugDrugInteractionSearchBloc(patientId, watchlists));
        watchlistResult
            = own(new DrugWatchlistInteractionBloc(screenDrug, interactions, search.get()));
        customResult
            = own(new DrugDrugInteractionBloc(drugs, screenDrug, interactions, search.get()));
        search->add(DrugDrugInteractionSearchStarted {});
        // A failed load ends this wait as well as a good one, so searchLoaded may be called
        // afterwards only where the watchlists are expected to load.
        spinUntil([&] {
            return !std::holds_alternative<DrugDrugInteractionSearchInitial>(search->state());
        });
    }

    // std::get throws when the holder is in another state, so a test that reads too early fails at
    // once. The reference points into the holder; to keep a state across further events, copy it
    // as theLatestCheckWins does.
    const SearchLoaded& searchLoaded() const { return std::get<SearchLoaded>(search->state()); }
    const CustomLoaded& custom() const { return std::get<CustomLoaded>(customResult->state()); }
    const WatchlistLoaded& watchlist() const
    {
        return std::get<WatchlistLoaded>(watchlistResult->state());
    }

    /// Waits until neither result holder is checking.
    void waitForResults()
    {
        // Right after an event is added, a result holder may still show its former state because
        // its check has not begun. Without this line the wait below could end at once and the test
        // would compare the old result.
        QCoreApplication::processEvents();
        spinUntil([&] {
            // Initial counts as settled too, so the wait also ends when the event was not meant to
            // start a check.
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
        // Tests that expect no request depend on this round trip: an empty record proves nothing
        // while an event or a request is still under way.
        awaitTask(drugs->get(1));
    }
    qsizetype requestsBesidesMarkers() const
    {
        // Looks at everything recorded since the last clearRequests, so a test has to clear the
        // record just before the events it wants to count for.
        const QList<RecordedRequest>& all = session->server.requests();
        return std::count_if(
            all.begin(), all.end(), [](const RecordedRequest& r) { return r.path != marker; });
    }

    QList<DrugsInteraction> expectedFor(const QList<DrugList>& matches) const
    {
        // One finding per drug, in the order given and with screenDrug paired with itself if it is
        // among the matches. Comparing the lists therefore checks order and number as well as
        // content.
        QList<DrugsInteraction> expected;
        for (const DrugList& drug : matches)
            expected.append(worldFinding(session->world(), screenDrug, drug.id));
        return expected;
    }

    QList<DrugsInteraction> watchlistFindings(qint64 watchlistId, const QString& term) const
    {
        return worldWatchlistFindings(session->world(), patient, screenDrug, watchlistId, term);
    }

    /// `count` rows of the world's drug catalogue, its drugs over and over: a search that
    /// matches more drugs than the world holds.
    QList<DrugList> catalogueRows(qint64 count) const
    {
        const sample::json::array& all = session->world().list("drugs");
        QList<DrugList> rows;
        for (qint64 i = 0; i < count; ++i) {
            // The remainder starts the catalogue over when it runs out: with 8 drugs, row 8 is
            // drug 0 again. An index gives the same drug in every call, so a test can work out its
            // expected rows with a second call. The world must hold at least one drug.
            const sample::json::object& drug = all.at(std::size_t(i) % all.size()).as_object();
            QList<QString> brands;
            for (const sample::json::value& brand : drug.at("brand_names").as_array())
                brands.append(sample::textOf(&brand));
            rows.append({ sample::idOf(drug), sample::textOf(drug, "name"), brands });
        }
        return rows;
    }

    /// A catalogue that answers 10 rows a page whatever size is asked, out of `total`
    /// matches: more drugs match than a first page holds (the world's catalogue gives every
    /// match on one page).
    void serveTenAPage(qint64 total)
    {
        // The rows are built once, when the handler is set up, and kept in the lambda. The search
        // text is ignored, so every term matches the same rows; aFailedFurtherPageKeepsTheRows
        // makes use of that.
        session->server.on(
            "GET", catalogue, [rows = catalogueRows(total)](const RecordedRequest& r) {
                const qint64 page = queryValueOf(r, "page").toLongLong();
                // With 25 rows, page 3 starts at row 20 and is served, while page 4 would start at
                // row 30 and gets the 404. Page 1 is let through even when there are no rows. A
                // missing page number reads as 0 and is refused.
                if (page < 1 || (page > 1 && (page - 1) * 10 >= rows.size()))
                    return FixtureResponse::json(R"({"detail":"Invalid page."})", 404);
                // mid stops at the end of the list, so page 3 of 25 rows holds 5. The count sent
                // along is the total over all pages, which is what the holder needs to know
                // whether more can be loaded.
                return FixtureResponse::json(toJsonText(
                    PaginatedResult<DrugList> { rows.mid((page - 1) * 10, 10), rows.size() }));
            });
    }

private Q_SLOTS:
    void init()
    {
        session = std::make_unique<SignedInWorld>();
        QVERIFY(session->ok());
        patient = patientIdOf(session->world(), session->account("Patient").email);
        drugs = std::make_shared<DrugsClientImpl>(&session->http);
        interactions = std::make_shared<DrugsInteractionClientImpl>(&session->http);
        watchlists = std::make_shared<WatchlistsClientImpl>(&session->http);
        errors.shown.clear();
        // From here on, failures reported by the code under test land in errors. cleanup withdraws
        // the pointer again before the next test.
        provideFailureServices({ &errors, nullptr });
    }

    void cleanup()
    {
        // The followers are named before the search holder they listen to. This has to happen
        // while the session still exists, since requests of the holders may be under way through
        // its HTTP object and server.
        closeAndDrain(customResult, watchlistResult, search);
        provideFailureServices({});
        session.reset();
    }

    void searchHolderStarts_data()
    {
        QTest::addColumn<QString>("who");
        QTest::newRow("signed out") << "guest";
        QTest::newRow("patient without watchlists") << "without";
        QTest::newRow("patient with watchlists") << "with";
    }

    void searchHolderStarts()
    {
        QFETCH(QString, who);
        std::optional<qint64> patientId;
        if (who == "with")
            patientId = patient;
        if (who == "without")
            patientId = patientWithoutWatchlistsOf(session->world(), session->signIn.email);
        // An empty optional is unequal to 0, so the signed out row passes. The check is there for
        // a patient lookup that came back with 0, which would otherwise be used as an id.
        QVERIFY(patientId != 0);
        openScreen(patientId);
        // Signed out and without watchlists must look the same from here on: an empty list and
        // nothing selected.
        const QList<Watchlist> expected
            = patientId ? watchlistRecordsOf(session->world(), *patientId) : QList<Watchlist>();
        QCOMPARE(searchLoaded().watchlists, expected);
        QCOMPARE(searchLoaded().searchTerm, QString());
        waitForResults();
        if (!expected.isEmpty()) {
            QCOMPARE(searchLoaded().selectedWatchlistId, std::optional(expected.first().id));
            // The first watchlist is checked at once, with the empty term.
            QCOMPARE(watchlist().drugsInteractions, watchlistFindings(expected.first().id, ""));
        } else {
            // With nothing selected there is no watchlist to check, so that holder never leaves
            // its initial state.
            QCOMPARE(searchLoaded().selectedWatchlistId, std::nullopt);
            QVERIFY(
                std::holds_alternative<DrugWatchlistInteractionInitial>(watchlistResult->state()));
        }
        // No row starts a custom check on opening: either a watchlist is selected, or the empty
        // term is shorter than the three characters such a check needs.
        QVERIFY(std::holds_alternative<DrugDrugInteractionInitial>(customResult->state()));
        QVERIFY(errors.shown.isEmpty());
        if (patientId == patient)
            QVERIFY(expected.size() >= 2); // what searchEvents relies on
    }

    void watchlistsThatFailToLoadStopTheScreen()
    {
        // Has to be set before openScreen, because the search holder asks for the watchlists as
        // soon as it starts.
        session->server.on("GET",
            QStringLiteral("/api/v1/mobile/patients/%1/drugwathlist/").arg(patient),
            FixtureResponse::json(R"({"detail":"Down for maintenance."})", 503));
        openScreen(patient);
        QVERIFY(std::holds_alternative<DrugDrugInteractionSearchError>(search->state()));
        QCOMPARE(errors.shown.size(), 1);
        QCOMPARE(errors.shown.first().messages, QStringList { "Down for maintenance." });
        session->server.clearRequests();
        // The error state is final: a change of tab, a new term and even a second start must
        // neither change it nor send a request. The record was cleared first, so the failed load
        // itself is not counted.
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
        // The three lists run in parallel, one entry per step. A step is "custom", "term:" with
        // the text to search, or "watchlist:" with an index into the loaded watchlists; an empty
        // entry in checks means that neither result holder moved.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<bool>>("emits");
        QTest::addColumn<QStringList>("checks");
        // Going to custom changes the tab and "ab" changes the term, so both emit, yet neither
        // reaches three characters. Only "abc" starts the check.
        QTest::newRow("2 characters check nothing, 3 do")
            << QStringList { "custom", "term:ab", "term:abc" } << QList<bool> { true, true, true }
            << QStringList { "", "", "custom" };
        // The second "warf" would give a state equal to the current one, so nothing is emitted and
        // the result holders have nothing to react to.
        QTest::newRow("the same term twice")
            << QStringList { "custom", "term:warf", "term:warf" }
            << QList<bool> { true, true, false } << QStringList { "", "custom", "" };
        QTest::newRow("the same tab twice")
            << QStringList { "watchlist:1", "watchlist:1" } << QList<bool> { true, false }
            << QStringList { "watchlist", "" };
        QTest::newRow("custom twice") << QStringList { "custom", "custom" }
                                      << QList<bool> { true, false } << QStringList { "", "" };
        // The term typed on the watchlist tab survives the change of tab. "arin" has four
        // characters, so arriving on custom is enough to start the check.
        QTest::newRow("to custom with a long term checks at once") << QStringList { "term:arin",
            "custom" } << QList<bool> { true, true } << QStringList { "watchlist", "custom" };
        QTest::newRow("to a watchlist checks with the empty term") << QStringList { "custom",
            "watchlist:1" } << QList<bool> { true, true } << QStringList { "", "watchlist" };
        // A watchlist check has no minimum length: one character starts it, and so does going back
        // from "a" to the empty term.
        QTest::newRow("any term in a watchlist checks it") << QStringList { "term:a",
            "term:" } << QList<bool> { true, true } << QStringList { "watchlist", "watchlist" };
        // "ab " counts as three characters and " ab " as four. Trimmed, both would be "ab" and
        // check nothing.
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
            // Built anew for each step, after the step before has settled, so the counts belong to
            // this step alone.
            Emissions<DrugDrugInteractionSearchBloc> emitted(*search);
            Emissions<DrugWatchlistInteractionBloc> watchlistChecks(*watchlistResult);
            Emissions<DrugDrugInteractionBloc> customChecks(*customResult);
            // The prefixes are cut off by length: "term:" has 5 characters and "watchlist:" has
            // 10, so "watchlist:1" selects the second list. The patient therefore needs at least
            // two.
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
            // A check passes through loading to its end and may emit more than once, so what
            // matters is whether the holder emitted, not how often.
            if (watchlistChecks.count > 0)
                started << "watchlist";
            if (customChecks.count > 0)
                started << "custom";
            QCOMPARE(started.join(","), checks.at(i));
            // The watchlist check sends the term as it is, the empty one included.
            for (const RecordedRequest& r : session->server.requests())
                if (r.path.contains("/interaction/watchlist/"))
                    QCOMPARE(queryValueOf(r, "search"), searchLoaded().searchTerm);
        }
    }

    void eventsBeforeTheWatchlistsAreDropped()
    {
        std::optional<FixtureReply> held;
        RecordedRequest heldRequest;
        // The reply is handed over instead of being sent, so the test decides when the watchlists
        // arrive. Until then the search holder has to stay in its initial state.
        session->server.onDeferred("GET",
            QStringLiteral("/api/v1/mobile/patients/%1/drugwathlist/").arg(patient),
            [&](const RecordedRequest& r, FixtureReply reply) {
                heldRequest = r;
                held = reply;
            });
        search = own(new DrugDrugInteractionSearchBloc(patient, watchlists));
        search->add(DrugDrugInteractionSearchStarted {});
        // Both events are added while the watchlists are still outstanding. There is no loaded
        // state yet in which a tab or a term could be changed.
        search->add(DrugDrugInteractionSearchCustomDrugSelected {});
        search->add(DrugDrugInteractionSearchTermChanged { "aspirin" });
        spinUntil([&] { return held.has_value(); });
        QVERIFY(std::holds_alternative<DrugDrugInteractionSearchInitial>(search->state()));
        const QList<Watchlist> lists = watchlistRecordsOf(session->world(), patient);
        held->send(session->answer(heldRequest));
        spinUntil([&] { return std::holds_alternative<SearchLoaded>(search->state()); });
        // The first list is selected and the term is empty, so the two early events were not saved
        // up and replayed. The extra parentheses keep the commas within the braces from splitting
        // the macro's arguments.
        QCOMPARE(searchLoaded(), (SearchLoaded { lists, lists.first().id, QString() }));
    }

    void customCheckPairsEveryMatch()
    {
        // Without a patient there is no watchlist to select, so a term leads straight to the
        // custom check and no tab has to be chosen first.
        openScreen(std::nullopt);
        const QString term = severalMatches;
        const PaginatedResult<DrugList> matches = awaitTask(drugs->getAll(term, 1, 0));
        // Guards for what follows: there must be several matches, and screenDrug must be among
        // them, or its pair with itself would go untested.
        QVERIFY(matches.results.size() > 1);
        QVERIFY(std::any_of(matches.results.begin(), matches.results.end(),
            [](const DrugList& d) { return d.id == screenDrug; }));
        // The search above was the test's own; left in the record, it would make two catalogue
        // requests where one is expected.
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
        // No match is a result, not a failure: no findings, no flags, page 1, count 0 and failed
        // unset.
        QCOMPARE(custom(), (CustomLoaded { {}, {}, 1, 0, false }));
        const QList<RecordedRequest> checked = session->server.requestsTo(pairsPath);
        // The check is sent even though there is nothing to pair, so one request with an empty
        // list is expected rather than none.
        QCOMPARE(checked.size(), 1);
        QCOMPARE(checked.first().body, QByteArray(R"({"drugPairs":[]})"));
    }

    void nextPagesAppend()
    {
        // 25 matches make pages of 10, 10 and 5, so the loop below has to load pages 2 and 3.
        serveTenAPage(25);
        openScreen(std::nullopt);
        search->add(DrugDrugInteractionSearchTermChanged { "any" });
        waitForResults();
        QCOMPARE(custom().drugsInteractions.size(), 10);
        QCOMPARE(custom().count, qint64(25));
        // Opens one row before anything is appended, to see that its flag outlives both further
        // pages.
        customResult->add(DrugDrugInteractionShowMore { 3 });
        for (qint64 page = 2; page <= 3; ++page) {
            session->server.clearRequests();
            // Asked for again and again while it loads: fetched and appended once.
            for (int i = 0; i < 4; ++i)
                customResult->add(DrugDrugInteractionNextRequested {});
            // waitForResults would not do here: while a further page loads, the holder stays in
            // its loaded state, which is also why custom can be read during the wait.
            spinUntil([&] { return custom().page == page; });
            // Had the repeated events sent more searches, those would have arrived by now, so the
            // count of one below is conclusive.
            flushRequests();
            const QList<RecordedRequest> searched = session->server.requestsTo(catalogue);
            QCOMPARE(searched.size(), 1);
            // Further pages ask for 10 rows, unlike the first search, which asks for page size 0.
            QCOMPARE(queryValueOf(searched.first(), "page_size"), QString("10"));
            QCOMPARE(queryValueOf(searched.first(), "page"), QString::number(page));
            QCOMPARE(custom().drugsInteractionsShowMore.size(), custom().drugsInteractions.size());
        }
        QCOMPARE(custom().drugsInteractions, expectedFor(catalogueRows(25)));
        // Row 3 keeps the flag it was given when only ten rows were held, and each appended row
        // starts with false.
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
        // Five rows are held against a count of 3. More may be loaded only while fewer rows are
        // held than counted; a mere test for inequality would ask for page 2 here.
        if (state == "past") // the back end counts fewer matches than it answers findings for
            session->server.on("GET", catalogue, [rows = catalogueRows(5)](const RecordedRequest&) {
                return FixtureResponse::json(toJsonText(PaginatedResult<DrugList> { rows, 3 }));
            });
        if (state == "failed")
            session->server.on("GET", catalogue, FixtureResponse::json(R"({"detail":"No."})", 500));
        if (state != "initial") {
            search->add(DrugDrugInteractionSearchTermChanged { severalMatches });
            waitForResults();
        }
        // A copy, so that it can be compared with the holder's state after the event.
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
        // Five findings are held, so 5 is the first index past the end. Like -1 it has to be
        // ignored, leaving the flags as they were.
        QTest::newRow("past the end") << qint64(5) << QList<bool>(5, false);
        QTest::newRow("negative") << qint64(-1) << QList<bool>(5, false);
    }

    void showMoreInvertsOneFlag()
    {
        QFETCH(qint64, index);
        QFETCH(QList<bool>, flags);
        serveTenAPage(5);
        // Five findings for the watchlist too (the world's first one gives fewer).
        session->server.on("GET", watchlistCheck,
            FixtureResponse::json(toJsonText(expectedFor(catalogueRows(5)))));
        openScreen(patient);
        waitForResults();
        watchlistResult->add(DrugWatchlistInteractionShowMore { index });
        // Read without running the event queue, so the flag has to be inverted by the time add
        // returns.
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
        // Two terms that match other drugs of the catalogue.
        const QString older = severalMatches, newer = QStringLiteral("ine");
        const QList<DrugList> newerMatches = awaitTask(drugs->getAll(newer, 1, 0)).results;
        QVERIFY(!newerMatches.isEmpty());
        // If both terms led to the same findings, a late older answer could replace the newer one
        // without the test seeing it.
        QVERIFY(expectedFor(newerMatches)
            != expectedFor(awaitTask(drugs->getAll(older, 1, 0)).results));
        search->add(DrugDrugInteractionSearchTermChanged { older });
        // Waiting for each request before the next term fixes the order: held 0 belongs to the
        // older term and held 1 to the newer one.
        spinUntil([&] { return held.size() == 1; });
        search->add(DrugDrugInteractionSearchTermChanged { newer });
        spinUntil([&] { return held.size() == 2; });
        held.at(1).second.send(session->answer(held.at(1).first));
        waitForResults();
        const CustomLoaded latest = custom();
        QCOMPARE(latest.drugsInteractions, expectedFor(newerMatches));
        // The older answer comes last and must not replace the newer result, which latest holds as
        // a copy.
        held.at(0).second.send(session->answer(held.at(0).first));
        flushRequests();
        QCOMPARE(custom(), latest);

        // The same for the watchlist checks.
        QList<std::pair<RecordedRequest, FixtureReply>> heldChecks;
        session->server.onDeferred(
            "GET", watchlistCheck, [&](const RecordedRequest& r, FixtureReply reply) {
                heldChecks.append({ r, reply });
            });
        const qint64 w = searchLoaded().watchlists.first().id;
        QVERIFY(watchlistFindings(w, newer) != watchlistFindings(w, "a"));
        // Selecting the list keeps the term, so this check goes out with "ine" and the next one
        // with "a". The answers are then sent in reverse order, as above.
        search->add(DrugDrugInteractionSearchWatchlistSelected { w });
        spinUntil([&] { return heldChecks.size() == 1; });
        search->add(DrugDrugInteractionSearchTermChanged { "a" });
        spinUntil([&] { return heldChecks.size() == 2; });
        heldChecks.at(1).second.send(session->answer(heldChecks.at(1).first));
        waitForResults();
        heldChecks.at(0).second.send(session->answer(heldChecks.at(0).first));
        flushRequests();
        QCOMPARE(queryValueOf(heldChecks.at(0).first, "search"), newer);
        QCOMPARE(queryValueOf(heldChecks.at(1).first, "search"), QStringLiteral("a"));
        QCOMPARE(watchlist().drugsInteractions, watchlistFindings(w, "a"));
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
        // The status is 200, but the finding cannot be decoded. That has to count as a failure
        // just like a refusal.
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
        // Set before the screen opens, because the first watchlist is checked as soon as the lists
        // have loaded.
        session->server.on(method, path, FixtureResponse::json(answer, status));
        openScreen(patient);
        waitForResults();
        if (path == watchlistCheck) {
            QCOMPARE(watchlist(), (WatchlistLoaded { {}, {}, true }));
        } else {
            // Opening runs only the watchlist check, so a failure laid on the catalogue or on the
            // pairs has not been met yet.
            QVERIFY(errors.shown.isEmpty());
            search->add(DrugDrugInteractionSearchCustomDrugSelected {});
            search->add(DrugDrugInteractionSearchTermChanged { severalMatches });
            waitForResults();
            // The count is 0 even where the catalogue search succeeded and only the check of the
            // pairs failed: the matches found are not kept.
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
        // Only the check is made to fail. The catalogue still answers page 2, so the failure comes
        // after the further rows have been found.
        session->server.on("POST", pairsPath, FixtureResponse::json(R"({"detail":"No."})", 500));
        customResult->add(DrugDrugInteractionNextRequested {});
        spinUntil([&] { return custom().failed; });
        QCOMPARE(custom().drugsInteractions, first.drugsInteractions);
        QCOMPARE(custom().page, qint64(1));
        // Ten rows are held of 25, so the count alone would allow another page; it is the failure
        // that blocks it.
        QVERIFY(!custom().canLoadMore());
        QCOMPARE(errors.shown.size(), 1);
        // A new term checks again from the first page.
        session->server.off("POST", pairsPath);
        search->add(DrugDrugInteractionSearchTermChanged { "anything" });
        waitForResults();
        // The catalogue handler ignores the term, so the new search finds the same ten rows. What
        // changes is that failed is cleared and loading can go on.
        QCOMPARE(custom(),
            (CustomLoaded {
                first.drugsInteractions, first.drugsInteractionsShowMore, 1, 25, false }));
    }

    void resultHoldersOutliveTheirSearchHolder()
    {
        openScreen(patient);
        waitForResults();
        closeAndDrain(search);
        // The result holders were built with a plain pointer to the search holder, which is closed
        // by now. They have to handle their own events without it.
        watchlistResult->add(DrugWatchlistInteractionShowMore { 0 });
        customResult->add(DrugDrugInteractionNextRequested {});
        flushRequests();
        // value gives false for an index that does not exist, so an empty list fails the check
        // instead of being read out of range.
        QVERIFY(watchlist().drugsInteractionsShowMore.value(0));
    }

    void patientIdIsTheAccountsFirst_data()
    {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QList<qint64>>("patients");
        QTest::addColumn<std::optional<qint64>>("patientId");
        // The first id in the order of the list is taken, not the smallest: 7 and 9 give 7, 4 and
        // 2 give 4. The type of user makes no difference.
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
        // Only the authenticated state carries an account, so the other two have no patient to
        // give.
        QCOMPARE(firstPatientIdOf(AuthUnauthenticated {}), std::nullopt);
        QCOMPARE(firstPatientIdOf(AuthInitial {}), std::nullopt);
    }
};

ZQV_GUILESS_TEST_MAIN(DrugInteractionBlocsTest)
#include "drug_interaction_blocs_test.moc"
