/*
 * Drives the disease client against an in-process session and checks both directions of each call:
 * the request that goes out and the value decoded from the answer. Expected values come from the
 * same sample data through the world helpers, so no listing is written out by hand. Where that
 * data lacks a case, a test registers its own JSON answer on the session's server before it calls
 * the client. Session and client are made anew for each data row, so recorded requests and
 * registered answers do not carry over.
 */
#include "core/errors/future_extensions.h"
#include "features/diseases/data/api/disease_client.h"
#include "features/diseases/world_diseases.h"
#include "support/await_task.h"
#include "support/signed_in_world.h"
#include "support/test_main.h"

#include <QTest>

using namespace zqv;
using namespace zqv::test;

using Call = ClientCall<DiseaseClient>;
// Needed for a call to be a QTest data column, and it has to stand at global scope, outside the
// anonymous namespace.
Q_DECLARE_METATYPE(Call)

namespace {

// Gives the row lambdas the one type Call. QTest checks each streamed value against its column's
// type, so a bare lambda would not fit the "call" column.
template <class F> Call call(F f)
{
    return clientCall<DiseaseClient>(f);
}

// Builds the expected page: rows from index `first`, but the count of the whole list. With 9 rows,
// first 4 and size 4 it holds rows 4 to 7 and count 9. A size of -1 takes everything from `first`
// on.
PaginatedResult<DiseaseListModel> pageOfRows(
    const QList<DiseaseListModel>& rows, qsizetype first, qsizetype size)
{
    return { rows.mid(first, size), rows.size() };
}

} // namespace

class DiseaseClientTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SignedInWorld> session;
    // Built on a pointer to the session's http member, so it must not outlive the session.
    std::unique_ptr<DiseaseClient> client;

private Q_SLOTS:
    // Runs before each data row, but after the _data function, which therefore cannot use the
    // session.
    void init()
    {
        session = std::make_unique<SignedInWorld>();
        QVERIFY(session->ok());
        client = std::make_unique<DiseaseClientImpl>(&session->http);
    }

    // The client goes first because it points into the session. Both resets are harmless if init
    // stopped early and left the client null.
    void cleanup()
    {
        client.reset();
        session.reset();
    }

    void endpointsOnTheWire_data()
    {
        // The values of a row must follow this column order. QTest stores a plain literal as
        // QString, which is why the method and query are wrapped in QByteArray.
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QString>("result");

        // A world of its own, since the session does not exist yet when the rows are made.
        const sample::SampleWorld world;
        const auto longQt = worldDiseaseRows(world, "long qt");
        // An empty match would make the first row pass without showing that any disease was
        // decoded.
        QVERIFY(!longQt.isEmpty());
        QTest::newRow("getAll with a text and the defaults")
            << call([](DiseaseClient& c) { return c.getAll("long qt"); }) << QByteArray("GET")
            << "/api/v1/mobile/diseases/" << QByteArray("search=long+qt&page_size=10&page=1")
            << textOf(pageOfRows(longQt, 0, 10));
        // Page 2 of size 4 starts at index (2 - 1) * 4 = 4. An empty text is still sent, as
        // "search=".
        QTest::newRow("getAll, empty text, page 2 of 4")
            << call([](DiseaseClient& c) { return c.getAll("", 2, 4); }) << QByteArray("GET")
            << "/api/v1/mobile/diseases/" << QByteArray("search=&page_size=4&page=2")
            << textOf(pageOfRows(worldDiseaseRows(world), 4, 4));
        QTest::newRow("getAll, page size 0")
            << call([](DiseaseClient& c) { return c.getAll("syndrome", 1, 0); })
            << QByteArray("GET") << "/api/v1/mobile/diseases/"
            << QByteArray("search=syndrome&page_size=0&page=1")
            << textOf(pageOfRows(worldDiseaseRows(world, "syndrome"), 0, -1));
        // The space becomes "+", "&" becomes %26 and "/" becomes %2F, while the dot stays. Nothing
        // matches, so an empty page with count 0 is expected.
        QTest::newRow("getAll, text to encode")
            << call([](DiseaseClient& c) { return c.getAll("22q11.2 & co/x"); })
            << QByteArray("GET") << "/api/v1/mobile/diseases/"
            << QByteArray("search=22q11.2+%26+co%2Fx&page_size=10&page=1")
            << textOf(pageOfRows({}, 0, 10));
        // The doubled slash of the endpoint reaches the back end as one.
        QTest::newRow("get") << call([](DiseaseClient& c) { return c.get(7); }) << QByteArray("GET")
                             << "/api/v1/mobile/diseases/7/" << QByteArray()
                             << textOf(worldDisease(world, 7));
    }

    void endpointsOnTheWire()
    {
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, query);
        QFETCH(QString, result);

        // Listing and single disease have different types, so both are compared as text. Waiting
        // here also makes sure the request has been made before it is checked.
        QCOMPARE(awaitTask(call(*client)), result);
        compareOnlyRequest(*session, method, path, query, QByteArray());
    }

    void listingPagesThroughTheCatalogue()
    {
        const QList<DiseaseListModel> all = worldDiseaseRows(session->world(), "syndrome");
        QVERIFY2(all.size() > 4, "the term must fill more than two pages of 2");
        const PaginatedResult<DiseaseListModel> first = awaitTask(client->getAll("syndrome", 1, 2));
        const PaginatedResult<DiseaseListModel> second
            = awaitTask(client->getAll("syndrome", 2, 2));
        // The count is that of all matches, not of the page: more than 4 here, though each page
        // holds 2.
        QCOMPARE(first.count, all.size());
        // Joined in order, the two pages must equal the first four rows, which rules out a gap or
        // an overlap.
        QCOMPARE(first.results + second.results, all.mid(0, 4));
        QVERIFY(std::all_of(all.begin(), all.end(), [](const DiseaseListModel& d) {
            return d.name.contains(u"syndrome", Qt::CaseInsensitive);
        }));
        // Page size 0 gives the whole catalogue on one page.
        QCOMPARE(awaitTask(client->getAll("", 1, 0)).results, worldDiseaseRows(session->world()));
        // A page past the last one is refused, as the back end's paging does.
        const qint64 past = all.size() / 2 + 2;
        // With 5 matches there are 3 pages of 2 and `past` is 5 / 2 + 2 = 4; with 6 it is 5.
        // Either way it lies beyond the last page.
        const Result<PaginatedResult<DiseaseListModel>> refused
            = awaitTask(catchFailure(client->getAll("syndrome", past, 2), false));
        // Comes before error() is read, as a failed QVERIFY leaves the method.
        QVERIFY(!refused.has_value());
        QCOMPARE(refused.error().code.value_or(QString()), QStringLiteral("404"));
    }

    void unknownDiseaseFailsWith404()
    {
        for (const qint64 id : { qint64(0), unknownDiseaseId() }) {
            const Result<Disease> result = awaitTask(catchFailure(client->get(id), false));
            QVERIFY(!result.has_value());
            QCOMPARE(result.error().code.value_or(QString()), QStringLiteral("404"));
        }
    }

    // The world's diseases all have a MedGen id and a description: the records without are
    // answered here.
    void diseaseRecord_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("medgenSearch");
        // The JSON written back from the decoded disease, which may differ from the answer in its
        // keys and their order.
        QTest::addColumn<QByteArray>("written");

        // The unknown key "extra" is ignored on reading and so is absent from the written text.
        QTest::newRow("with a MedGen id")
            << QByteArray(R"({"id":42,"medgen_id":"C0023976","name":"Long QT syndrome",)"
                          R"("description":"A <b>rhythm</b> disorder.","extra":1})")
            << "Disease.generic(id: 42, medgenId: C0023976, name: Long QT syndrome, "
               "description: A <b>rhythm</b> disorder.)"
            << "C0023976"
            << QByteArray(R"({"id":42,"medgen_id":"C0023976","name":"Long QT syndrome",)"
                          R"("description":"A <b>rhythm</b> disorder."})");
        // Without a MedGen id the search term falls back to the disease's own id, 42.
        QTest::newRow("MedGen id null, empty description")
            << QByteArray(R"({"id":42,"medgen_id":null,"name":"X","description":""})")
            << "Disease.generic(id: 42, medgenId: null, name: X, description: )"
            << "42" << QByteArray(R"({"id":42,"medgen_id":null,"name":"X","description":""})");
        // A missing key reads like null and is written as an explicit null, with the keys back in
        // their fixed order.
        QTest::newRow("MedGen id missing")
            << QByteArray(R"({"description":"d","name":"X","id":42})")
            << "Disease.generic(id: 42, medgenId: null, name: X, description: d)"
            << "42" << QByteArray(R"({"id":42,"medgen_id":null,"name":"X","description":"d"})");
        // In the raw strings \n is a JSON escape of two characters; in the expected text it is a
        // real line break.
        QTest::newRow("description of blanks, kept")
            << QByteArray(R"({"id":42,"medgen_id":null,"name":"X","description":" \n  "})")
            << "Disease.generic(id: 42, medgenId: null, name: X, description:  \n  )"
            << "42" << QByteArray(R"({"id":42,"medgen_id":null,"name":"X","description":" \n  "})");
    }

    void diseaseRecord()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, text);
        QFETCH(QString, medgenSearch);
        QFETCH(QByteArray, written);

        session->server.on("GET", "/api/v1/mobile/diseases/42/", FixtureResponse::json(answer));
        const Disease disease = awaitTask(client->get(42));
        QCOMPARE(textOf(disease), text);
        QCOMPARE(disease.medgenSearch(), medgenSearch);
        QCOMPARE(toJsonText(disease), written);
        // Reads the written form, not the answer, so that writing and reading again loses nothing.
        QCOMPARE(fromJsonText<Disease>(written), disease);
    }

    void listRowsAreValues()
    {
        const DiseaseListModel a { 3, "Brugada syndrome" };
        // The outer parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(a, (DiseaseListModel { 3, "Brugada syndrome" }));
        QVERIFY(a != (DiseaseListModel { 3, "Brugada syndrome type 2" }));
        QVERIFY(a != (DiseaseListModel { 4, "Brugada syndrome" }));
        QCOMPARE(textOf(a), QStringLiteral("DiseaseListModel(id: 3, name: Brugada syndrome)"));
        QCOMPARE(toJsonText(a), QByteArray(R"({"id":3,"name":"Brugada syndrome"})"));
    }

    void answersOfTheWrongShapeFail_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("answer");

        const QString list = QStringLiteral("/api/v1/mobile/diseases/");
        const QString one = QStringLiteral("/api/v1/mobile/diseases/42/");
        // The first row is good: one bad row must fail the whole listing.
        QTest::newRow("row id as text")
            << list
            << QByteArray(R"({"count":2,"results":[{"id":1,"name":"A"},{"id":"2","name":"B"}]})");
        QTest::newRow("row without a name")
            << list << QByteArray(R"({"count":2,"results":[{"id":1,"name":"A"},{"id":2}]})");
        QTest::newRow("row name null")
            << list << QByteArray(R"({"count":1,"results":[{"id":1,"name":null}]})");
        QTest::newRow("no results") << list << QByteArray(R"({"count":0})");
        QTest::newRow("no count") << list << QByteArray(R"({"results":[]})");
        QTest::newRow("next link a number")
            << list << QByteArray(R"({"count":0,"next":2,"results":[]})");
        QTest::newRow("listing as a list") << list << QByteArray("[]");
        QTest::newRow("disease without a description")
            << one << QByteArray(R"({"id":42,"medgen_id":null,"name":"X"})");
        // The MedGen id is left out too, but that alone is accepted, so the null description is
        // what fails.
        QTest::newRow("description null")
            << one << QByteArray(R"({"id":42,"name":"X","description":null})");
        QTest::newRow("MedGen id a number")
            << one << QByteArray(R"({"id":42,"medgen_id":1,"name":"X","description":""})");
        QTest::newRow("disease as a list") << one << QByteArray("[]");
    }

    // The path picks the call: one ending in /42/ goes through get, the other through getAll. The
    // error surfaces as an exception when the task is awaited.
    void answersOfTheWrongShapeFail()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, answer);

        session->server.on("GET", path, FixtureResponse::json(answer));
        if (path.endsWith(u"/42/"))
            QVERIFY_THROWS_EXCEPTION(DecodingError, awaitTask(client->get(42)));
        else
            QVERIFY_THROWS_EXCEPTION(DecodingError, awaitTask(client->getAll("")));
    }
};

// The .moc included below holds the meta-object code of the Q_OBJECT class defined in this source;
// QTest finds the test slots through it.
ZQV_GUILESS_TEST_MAIN(DiseaseClientTest)
#include "disease_client_test.moc"
