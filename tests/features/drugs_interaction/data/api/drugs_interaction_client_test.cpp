#include "core/errors/future_extensions.h"
#include "features/drugs_interaction/data/api/drugs_interaction_client.h"
#include "support/await_task.h"
#include "support/signed_in_backend.h"
#include "support/test_main.h"

#include <QSet>
#include <QTest>
#include <QUrl>

using namespace zqv;
using namespace zqv::test;

using Call = ClientCall<DrugsInteractionClient>;
Q_DECLARE_METATYPE(Call)

namespace {

template <class F> Call call(F f)
{
    return clientCall<DrugsInteractionClient>(f);
}

} // namespace

class DrugsInteractionClientTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SignedInBackend> session;
    std::unique_ptr<DrugsInteractionClient> client;

    const DrugInteractionsBackend& table() const { return session->backend.interactions(); }
    WatchlistsBackend& watchlists() { return session->backend.watchlists(); }
    qint64 firstWatchlist()
    {
        return watchlists().watchlists(PatientsBackend::firstPatientId).first().id;
    }

private Q_SLOTS:
    void init()
    {
        session = std::make_unique<SignedInBackend>();
        QVERIFY(session->ok());
        client = std::make_unique<DrugsInteractionClientImpl>(&session->http);
    }

    void cleanup()
    {
        client.reset();
        session.reset();
    }

    void endpointsOnTheWire_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("result");

        // The expected answers: the same sample, not served.
        FixtureServer unstarted;
        SampleBackend sample(unstarted);
        sample.install();
        const DrugInteractionsBackend& table = sample.interactions();
        const qint64 w = sample.watchlists().watchlists(PatientsBackend::firstPatientId).first().id;
        const QString item = sample.watchlists().items(w).first().name;
        QTest::newRow("getInteratcions, one pair") << call([](DrugsInteractionClient& c) {
            return c.getInteratcions({ { 12, 40 } });
        }) << QByteArray("POST") << "/api/v1/mobile/drugs/interactions/"
                                                   << QByteArray()
                                                   << QByteArray(R"({"drugPairs":[[12,40]]})")
                                                   << textOf(QList { table.interaction(12, 40) });
        QTest::newRow("getInteratcions, no pairs")
            << call([](DrugsInteractionClient& c) { return c.getInteratcions({}); })
            << QByteArray("POST") << "/api/v1/mobile/drugs/interactions/" << QByteArray()
            << QByteArray(R"({"drugPairs":[]})") << QStringLiteral("[]");
        QTest::newRow("getInteratcions, pairs in order")
            << call([](DrugsInteractionClient& c) {
                   return c.getInteratcions({ { 5, 9 }, { 5, 2 }, { 5, 5 } });
               })
            << QByteArray("POST") << "/api/v1/mobile/drugs/interactions/" << QByteArray()
            << QByteArray(R"({"drugPairs":[[5,9],[5,2],[5,5]]})")
            << textOf(QList {
                   table.interaction(5, 9), table.interaction(5, 2), table.interaction(5, 5) });
        // The doubled slash of the endpoint reaches the back end as one.
        QTest::newRow("getInteratcionsWithWatchlist, no search text")
            << call([=](DrugsInteractionClient& c) {
                   return c.getInteratcionsWithWatchlist(12, w, "");
               })
            << QByteArray("GET")
            << QStringLiteral("/api/v1/mobile/drugs/12/interaction/watchlist/%1/").arg(w)
            << QByteArray("search=") << QByteArray() << textOf(table.withWatchlist(12, w, ""));
        QTest::newRow("getInteratcionsWithWatchlist, search text")
            << call([=](DrugsInteractionClient& c) {
                   return c.getInteratcionsWithWatchlist(12, w, item.left(4));
               })
            << QByteArray("GET")
            << QStringLiteral("/api/v1/mobile/drugs/12/interaction/watchlist/%1/").arg(w)
            << "search=" + QUrl::toPercentEncoding(item.left(4)).replace("%20", "+") << QByteArray()
            << textOf(table.withWatchlist(12, w, item.left(4)));
    }

    void endpointsOnTheWire()
    {
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, query);
        QFETCH(QByteArray, body);
        QFETCH(QString, result);

        QCOMPARE(awaitTask(call(*client)), result);
        compareOnlyRequest(*session, method, path, query, body);
    }

    void sampleTableHasEverySeverity()
    {
        QList<DrugPair> pairs;
        for (qint64 second = 2; second <= 30; ++second)
            pairs.append({ 1, second });
        const QList<DrugsInteraction> found = awaitTask(client->getInteratcions(pairs));
        QCOMPARE(found.size(), pairs.size());
        QSet<qint64> severities;
        int withoutSecondId = 0;
        for (qsizetype i = 0; i < found.size(); ++i) {
            QCOMPARE(found.at(i).drugId1, qint64(1));
            if (found.at(i).drugId2)
                QCOMPARE(*found.at(i).drugId2, pairs.at(i).second);
            else
                ++withoutSecondId;
            QVERIFY(!found.at(i).interactionText.isEmpty());
            severities.insert(found.at(i).severity);
        }
        QCOMPARE(severities, (QSet<qint64> { -1, 1, 2, 3 }));
        QVERIFY(withoutSecondId > 0 && withoutSecondId < found.size());
        // The same pair gets the same finding, whichever drug is asked for.
        QCOMPARE(table().interaction(1, 7).severity, table().interaction(7, 1).severity);
        QCOMPARE(table().interaction(3, 3).severity, qint64(-1));
    }

    void watchlistCheckCoversEveryProduct()
    {
        const qint64 w = firstWatchlist();
        const QList<WatchlistItem> items = watchlists().items(w);
        const QList<DrugsInteraction> found
            = awaitTask(client->getInteratcionsWithWatchlist(12, w, ""));
        QCOMPARE(found.size(), items.size());
        for (qsizetype i = 0; i < items.size(); ++i) {
            QCOMPARE(found.at(i).drugId1, qint64(12));
            if (!items.at(i).drugId) {
                QCOMPARE(found.at(i).drugId2, std::nullopt);
                QCOMPARE(found.at(i).severity, qint64(-1));
            }
        }
        QVERIFY(
            awaitTask(client->getInteratcionsWithWatchlist(12, w, "no such product")).isEmpty());
        const Result<QList<DrugsInteraction>> unknown
            = awaitTask(catchFailure(client->getInteratcionsWithWatchlist(12, 999999, ""), false));
        QVERIFY(!unknown.has_value());
        QCOMPARE(unknown.error().code.value_or(QString()), QStringLiteral("404"));
    }

    void sampleWatchlistsHoldProductsWithoutADrug()
    {
        int without = 0, with = 0;
        for (qint64 p = PatientsBackend::firstPatientId;
             p < PatientsBackend::firstPatientId + PatientsBackend::patientCount; ++p) {
            for (const Watchlist& w : watchlists().watchlists(p)) {
                for (const WatchlistItem& item : watchlists().items(w.id))
                    (item.drugId ? with : without) += 1;
            }
        }
        QVERIFY(without > 0);
        QVERIFY(with > without);
    }

    void malformedPairsAreRefused()
    {
        for (const char* body :
            { R"({"drugPairs":[[1]]})", R"({"drugPairs":[[1,"2"]]})", R"({"pairs":[]})", "[]" }) {
            session->server.clearRequests();
            HttpClient& http = session->http;
            const auto sent = awaitTask(catchFailure(
                http.fetch<QString>(http.compose(HttpMethod::Post,
                    "/api/v1/mobile/drugs/interactions/", {}, boost::json::parse(body))),
                false));
            QVERIFY2(!sent.has_value(), body);
            QCOMPARE(sent.error().code.value_or(QString()), QStringLiteral("400"));
        }
    }

    void findings_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("text");

        QTest::newRow("every field")
            << QByteArray(R"([{"drug_id_1":12,"drug_id_2":40,"drug_name_1":"warfarin",)"
                          R"("drug_name_2":"aspirin","interaction_text":"Bleeding <b>risk</b>.",)"
                          R"("severity":3,"source":"x"}])")
            << "[DrugsInteraction(drugId1: 12, drugId2: 40, drugName1: warfarin, drugName2: "
               "aspirin, interactionText: Bleeding <b>risk</b>., severity: 3)]";
        QTest::newRow("second id null")
            << QByteArray(R"([{"drug_id_1":12,"drug_id_2":null,"drug_name_1":"a",)"
                          R"("drug_name_2":"b","interaction_text":"","severity":-1}])")
            << "[DrugsInteraction(drugId1: 12, drugId2: null, drugName1: a, drugName2: b, "
               "interactionText: , severity: -1)]";
        QTest::newRow("second id missing, unlisted severity")
            << QByteArray(R"([{"drug_id_1":12,"drug_name_1":"a","drug_name_2":"b",)"
                          R"("interaction_text":"t","severity":0}])")
            << "[DrugsInteraction(drugId1: 12, drugId2: null, drugName1: a, drugName2: b, "
               "interactionText: t, severity: 0)]";
        QTest::newRow("empty list") << QByteArray("[]") << "[]";
    }

    void findings()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, text);
        session->server.on(
            "POST", "/api/v1/mobile/drugs/interactions/", FixtureResponse::json(answer));
        session->server.on("GET", "/api/v1/mobile/drugs/12/interaction/watchlist/3/",
            FixtureResponse::json(answer));
        QCOMPARE(textOf(awaitTask(client->getInteratcions({ { 12, 40 } }))), text);
        QCOMPARE(textOf(awaitTask(client->getInteratcionsWithWatchlist(12, 3, ""))), text);
    }

    void answersOfTheWrongShapeFail_data()
    {
        QTest::addColumn<QByteArray>("answer");
        const QByteArray good = R"({"drug_id_1":1,"drug_id_2":2,"drug_name_1":"a",)"
                                R"("drug_name_2":"b","interaction_text":"t","severity":2})";
        QTest::newRow("severity missing") << "[" + good
                + R"(,{"drug_id_1":1,"drug_id_2":2,"drug_name_1":"a","drug_name_2":"b","interaction_text":"t"}])";
        QTest::newRow("severity null") << QByteArray(
            R"([{"drug_id_1":1,"drug_name_1":"a","drug_name_2":"b","interaction_text":"t","severity":null}])");
        QTest::newRow("severity as text") << QByteArray(
            R"([{"drug_id_1":1,"drug_name_1":"a","drug_name_2":"b","interaction_text":"t","severity":"3"}])");
        QTest::newRow("first id missing") << QByteArray(
            R"([{"drug_name_1":"a","drug_name_2":"b","interaction_text":"t","severity":1}])");
        QTest::newRow("second name missing") << QByteArray(
            R"([{"drug_id_1":1,"drug_name_1":"a","interaction_text":"t","severity":1}])");
        QTest::newRow("text missing")
            << QByteArray(R"([{"drug_id_1":1,"drug_name_1":"a","drug_name_2":"b","severity":1}])");
        QTest::newRow("second id as text") << QByteArray(
            R"([{"drug_id_1":1,"drug_id_2":"2","drug_name_1":"a","drug_name_2":"b","interaction_text":"t","severity":1}])");
        QTest::newRow("an object, not a list") << good;
    }

    void answersOfTheWrongShapeFail()
    {
        QFETCH(QByteArray, answer);
        session->server.on(
            "POST", "/api/v1/mobile/drugs/interactions/", FixtureResponse::json(answer));
        QVERIFY_THROWS_EXCEPTION(DecodingError, awaitTask(client->getInteratcions({ { 1, 2 } })));
    }

    void findingIsAValue()
    {
        const DrugsInteraction finding { 12, std::nullopt, "a", "b", "t", 2 };
        QCOMPARE(toJsonText(finding),
            QByteArray(R"({"drug_id_1":12,"drug_id_2":null,"drug_name_1":"a","drug_name_2":"b",)"
                       R"("interaction_text":"t","severity":2})"));
        QCOMPARE(fromJsonText<DrugsInteraction>(toJsonText(finding)), finding);
        DrugsInteraction other = finding;
        other.drugId2 = 40;
        QVERIFY(other != finding);
    }
};

ZQV_GUILESS_TEST_MAIN(DrugsInteractionClientTest)
#include "drugs_interaction_client_test.moc"
