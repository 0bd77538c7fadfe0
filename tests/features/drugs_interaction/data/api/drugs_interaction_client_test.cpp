/*
 * Runs the two calls of the interactions client over loopback HTTP, from the request on the wire
 * to the decoded findings or the failure. Every test gets a new world and client from init, and
 * the table tests carry a call as a value that the slot then runs on that client. Expected
 * findings are worked out from the world's own data where the world answers. Where a special or
 * malformed body is needed, a fixed answer is put on the server before the call.
 */
#include "core/errors/future_extensions.h"
#include "features/drugs_interaction/data/api/drugs_interaction_client.h"
#include "features/drugs_interaction/world_findings.h"
#include "support/await_task.h"
#include "support/signed_in_world.h"
#include "support/test_main.h"

#include <QTest>
#include <QUrl>

using namespace zqv;
using namespace zqv::test;

using Call = ClientCall<DrugsInteractionClient>;
// QTest keeps column values in a QVariant, so Call has to be known to Qt's meta type system before
// addColumn and QFETCH use it. The macro specialises a Qt template and therefore stands outside
// any namespace.
Q_DECLARE_METATYPE(Call)

namespace {

// Nothing is sent when a row is built: the lambda runs only when the slot applies the Call to its
// client. Awaiting it gives the answer as text, to be compared with the result column.
template <class F> Call call(F f)
{
    return clientCall<DrugsInteractionClient>(f);
}

/// Warfarin, which the world holds interactions of, with the drugs of two of the products of
/// its patient's first watchlist among them.
constexpr qint64 checkedDrug = 2;

} // namespace

class DrugsInteractionClientTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SignedInWorld> session;
    std::unique_ptr<DrugsInteractionClient> client;

    /// The world's patient with watchlists (the clinician's).
    qint64 patient() { return patientIdOf(session->world(), session->account("Patient").email); }
    // Needs a patient with at least one watchlist, since first may not be called on an empty list.
    qint64 firstWatchlist() { return watchlistRecordsOf(session->world(), patient()).first().id; }

private Q_SLOTS:
    void init()
    {
        session = std::make_unique<SignedInWorld>();
        QVERIFY(session->ok());
        client = std::make_unique<DrugsInteractionClientImpl>(&session->http);
    }

    void cleanup()
    {
        // The client works on the session's HTTP object, so it goes first.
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

        // The expected answers: the same world, not served.
        LoopbackWorld world;
        // QTest runs a data function before init, so there is no session to ask yet. The ids found
        // here hold for the served world too, because both contain the same data.
        const qint64 p = patientIdOf(world.world(), world.account("Patient").email);
        const qint64 w = watchlistRecordsOf(world.world(), p).first().id;
        const QString item = itemRecordsOf(world.world(), p, w).first().name;
        const auto finding = [&](qint64 first, qint64 second) {
            return worldFinding(world.world(), first, second);
        };
        // The 2 in the expected body, and in the watchlist paths further down, is checkedDrug
        // written out; they have to change together.
        QTest::newRow("getInteratcions, one pair")
            << call([](DrugsInteractionClient& c) {
                   return c.getInteratcions({ { checkedDrug, 9 } });
               })
            << QByteArray("POST") << "/api/v1/mobile/drugs/interactions/" << QByteArray()
            << QByteArray(R"({"drugPairs":[[2,9]]})") << textOf(QList { finding(checkedDrug, 9) });
        // An empty list of pairs is not answered locally: the request is sent all the same and
        // comes back as an empty list.
        QTest::newRow("getInteratcions, no pairs")
            << call([](DrugsInteractionClient& c) { return c.getInteratcions({}); })
            << QByteArray("POST") << "/api/v1/mobile/drugs/interactions/" << QByteArray()
            << QByteArray(R"({"drugPairs":[]})") << QStringLiteral("[]");
        // Every severity, none found for a drug with itself, in the order of the pairs.
        QTest::newRow("getInteratcions, pairs in order")
            << call([](DrugsInteractionClient& c) {
                   return c.getInteratcions({ { 9, 2 }, { 9, 1 }, { 9, 8 }, { 9, 9 } });
               })
            << QByteArray("POST") << "/api/v1/mobile/drugs/interactions/" << QByteArray()
            << QByteArray(R"({"drugPairs":[[9,2],[9,1],[9,8],[9,9]]})")
            << textOf(QList { finding(9, 2), finding(9, 1), finding(9, 8), finding(9, 9) });
        // The doubled slash of the endpoint reaches the back end as one.
        QTest::newRow("getInteratcionsWithWatchlist, no search text")
            << call([=](DrugsInteractionClient& c) {
                   // The row is run after this function has returned, so the lambda captures the
                   // watchlist id by value; a reference to the local would dangle.
                   return c.getInteratcionsWithWatchlist(checkedDrug, w, "");
               })
            << QByteArray("GET")
            << QStringLiteral("/api/v1/mobile/drugs/2/interaction/watchlist/%1/").arg(w)
            << QByteArray("search=") << QByteArray()
            << textOf(worldWatchlistFindings(world.world(), p, checkedDrug, w, ""));
        // toPercentEncoding writes a blank as %20 while the client sends a plus, hence the
        // replacement. It matters when the first four characters of the product name contain a
        // blank.
        QTest::newRow("getInteratcionsWithWatchlist, search text")
            << call([=](DrugsInteractionClient& c) {
                   return c.getInteratcionsWithWatchlist(checkedDrug, w, item.left(4));
               })
            << QByteArray("GET")
            << QStringLiteral("/api/v1/mobile/drugs/2/interaction/watchlist/%1/").arg(w)
            << "search=" + QUrl::toPercentEncoding(item.left(4)).replace("%20", "+") << QByteArray()
            << textOf(worldWatchlistFindings(world.world(), p, checkedDrug, w, item.left(4)));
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
        // Compared after the answer has arrived, when the server is sure to have recorded the
        // request.
        compareOnlyRequest(*session, method, path, query, body);
    }

    void watchlistCheckPairsTheDrugWithTheProducts()
    {
        const qint64 w = firstWatchlist();
        const QList<DrugsInteraction> found
            = awaitTask(client->getInteratcionsWithWatchlist(checkedDrug, w, ""));
        QCOMPARE(found, worldWatchlistFindings(session->world(), patient(), checkedDrug, w, ""));
        // Keeps the loop below from passing on an empty list.
        QVERIFY(found.size() >= 2);
        for (const DrugsInteraction& finding : found)
            QCOMPARE(finding.drugId1, checkedDrug);
        // A search text that matches no product gives an empty list, whereas the unknown watchlist
        // below is a failure.
        QVERIFY(awaitTask(client->getInteratcionsWithWatchlist(checkedDrug, w, "no such product"))
                    .isEmpty());
        const Result<QList<DrugsInteraction>> unknown = awaitTask(
            catchFailure(client->getInteratcionsWithWatchlist(checkedDrug, 999999, ""), false));
        QVERIFY(!unknown.has_value());
        // The code is optional text. value_or turns a missing one into an empty string, so the
        // comparison fails with a readable message instead of throwing.
        QCOMPARE(unknown.error().code.value_or(QString()), QStringLiteral("404"));
    }

    void findings_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("text");

        // The answer has a "source" field that the finding does not know; it has to be ignored.
        // The markup in the text is kept as it came.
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
        // A missing second id reads the same as null in the row before. Severities of 0 and -1
        // pass through unchanged, so the client does not check their range.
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
        // Both calls have to decode a list of findings alike, so the same body is served on either
        // path. The ids 12 and 3 in the second path match the arguments of the call below.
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
        // A sound finding comes first and the one without a severity second: one bad entry fails
        // the whole answer, and the good one is not returned alone.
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
        // The second id may be null or missing, but when it is there it has to be a number; the
        // text "2" is not converted.
        QTest::newRow("second id as text") << QByteArray(
            R"([{"drug_id_1":1,"drug_id_2":"2","drug_name_1":"a","drug_name_2":"b","interaction_text":"t","severity":1}])");
        // The same object that is accepted as a list entry above, here without the brackets around
        // it.
        QTest::newRow("an object, not a list") << good;
    }

    void answersOfTheWrongShapeFail()
    {
        QFETCH(QByteArray, answer);
        session->server.on(
            "POST", "/api/v1/mobile/drugs/interactions/", FixtureResponse::json(answer));
        // The exception comes out of the wait, so awaitTask has to stand inside the macro.
        QVERIFY_THROWS_EXCEPTION(DecodingError, awaitTask(client->getInteratcions({ { 1, 2 } })));
    }

    void findingIsAValue()
    {
        const DrugsInteraction finding { 12, std::nullopt, "a", "b", "t", 2 };
        // A second id that is not set is written as null, not left out.
        QCOMPARE(toJsonText(finding),
            QByteArray(R"({"drug_id_1":12,"drug_id_2":null,"drug_name_1":"a","drug_name_2":"b",)"
                       R"("interaction_text":"t","severity":2})"));
        // Null has to come back as an unset id, or the finding would differ from the one written.
        QCOMPARE(fromJsonText<DrugsInteraction>(toJsonText(finding)), finding);
        DrugsInteraction other = finding;
        other.drugId2 = 40;
        // Only the second id differs, 40 against none, and that alone must make the findings
        // unequal.
        QVERIFY(other != finding);
    }
};

ZQV_GUILESS_TEST_MAIN(DrugsInteractionClientTest)
#include "drugs_interaction_client_test.moc"
