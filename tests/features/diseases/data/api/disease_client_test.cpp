#include "core/errors/future_extensions.h"
#include "features/diseases/data/api/disease_client.h"
#include "support/await_task.h"
#include "support/diseases_backend.h"
#include "support/signed_in_backend.h"
#include "support/test_main.h"

#include <QTest>

using namespace zqv;
using namespace zqv::test;

using Call = ClientCall<DiseaseClient>;
Q_DECLARE_METATYPE(Call)

namespace {

template <class F> Call call(F f)
{
    return clientCall<DiseaseClient>(f);
}

PaginatedResult<DiseaseListModel> pageOfRows(
    const QList<DiseaseListModel>& rows, qsizetype first, qsizetype size)
{
    return { rows.mid(first, size), rows.size() };
}

} // namespace

class DiseaseClientTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SignedInBackend> session;
    std::unique_ptr<DiseaseClient> client;

private Q_SLOTS:
    void init()
    {
        session = std::make_unique<SignedInBackend>();
        QVERIFY(session->ok());
        client = std::make_unique<DiseaseClientImpl>(&session->http);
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
        QTest::addColumn<QString>("result");

        const auto longQt = DiseasesBackend::rows("long qt");
        QTest::newRow("getAll with a text and the defaults")
            << call([](DiseaseClient& c) { return c.getAll("long qt"); }) << QByteArray("GET")
            << "/api/v1/mobile/diseases/" << QByteArray("search=long+qt&page_size=10&page=1")
            << textOf(pageOfRows(longQt, 0, 10));
        QTest::newRow("getAll, empty text, page 3 of 25")
            << call([](DiseaseClient& c) { return c.getAll("", 3, 25); }) << QByteArray("GET")
            << "/api/v1/mobile/diseases/" << QByteArray("search=&page_size=25&page=3")
            << textOf(pageOfRows(DiseasesBackend::rows(), 50, 25));
        QTest::newRow("getAll, page size 0")
            << call([](DiseaseClient& c) { return c.getAll("syndrome", 1, 0); })
            << QByteArray("GET") << "/api/v1/mobile/diseases/"
            << QByteArray("search=syndrome&page_size=0&page=1")
            << textOf(pageOfRows(DiseasesBackend::rows("syndrome"), 0, -1));
        QTest::newRow("getAll, text to encode")
            << call([](DiseaseClient& c) { return c.getAll("22q11.2 & co/x"); })
            << QByteArray("GET") << "/api/v1/mobile/diseases/"
            << QByteArray("search=22q11.2+%26+co%2Fx&page_size=10&page=1")
            << textOf(pageOfRows({}, 0, 10));
        // The doubled slash of the endpoint reaches the back end as one.
        QTest::newRow("get") << call([](DiseaseClient& c) { return c.get(7); }) << QByteArray("GET")
                             << "/api/v1/mobile/diseases/7/" << QByteArray()
                             << textOf(*DiseasesBackend::disease(7));
    }

    void endpointsOnTheWire()
    {
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, query);
        QFETCH(QString, result);

        QCOMPARE(awaitTask(call(*client)), result);
        compareOnlyRequest(*session, method, path, query, QByteArray());
    }

    void listingPagesThroughTheCatalogue()
    {
        const PaginatedResult<DiseaseListModel> first = awaitTask(client->getAll("type 2", 1, 25));
        const PaginatedResult<DiseaseListModel> second = awaitTask(client->getAll("type 2", 2, 25));
        const QList<DiseaseListModel> all = DiseasesBackend::rows("type 2");
        QCOMPARE(first.count, all.size());
        QCOMPARE(first.results + second.results, all.mid(0, 50));
        QVERIFY(std::all_of(all.begin(), all.end(),
            [](const DiseaseListModel& d) { return d.name.contains(u"type 2"); }));
        // A page past the last one is refused, as the back end's paging does.
        const qint64 past = all.size() / 25 + 2;
        const Result<PaginatedResult<DiseaseListModel>> refused
            = awaitTask(catchFailure(client->getAll("type 2", past, 25), false));
        QVERIFY(!refused.has_value());
        QCOMPARE(refused.error().code.value_or(QString()), QStringLiteral("404"));
    }

    void sampleCatalogueIsVaried()
    {
        QVERIFY(DiseasesBackend::diseaseCount >= 200);
        QCOMPARE(awaitTask(client->getAll("", 1, 0)).results.size(), DiseasesBackend::diseaseCount);
        int withoutMedgen = 0, blank = 0;
        for (qint64 id = 1; id <= DiseasesBackend::diseaseCount; ++id) {
            const Disease d = *DiseasesBackend::disease(id);
            withoutMedgen += d.medgenId ? 0 : 1;
            blank += d.description.isEmpty() ? 1 : 0;
        }
        QVERIFY(withoutMedgen > 0 && withoutMedgen < DiseasesBackend::diseaseCount / 2);
        QVERIFY(blank > 0 && blank < DiseasesBackend::diseaseCount / 2);
        // One of each, through the client.
        QCOMPARE(awaitTask(client->get(9)).medgenId, std::nullopt);
        QCOMPARE(awaitTask(client->get(7)).description, QString());
        QCOMPARE(awaitTask(client->get(14)).description, QStringLiteral(" \n  "));
    }

    void unknownDiseaseFailsWith404()
    {
        for (const qint64 id : { qint64(0), DiseasesBackend::diseaseCount + 1 }) {
            const Result<Disease> result = awaitTask(catchFailure(client->get(id), false));
            QVERIFY(!result.has_value());
            QCOMPARE(result.error().code.value_or(QString()), QStringLiteral("404"));
        }
    }

    void diseaseRecord_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("medgenSearch");
        QTest::addColumn<QByteArray>("written");

        QTest::newRow("with a MedGen id")
            << QByteArray(R"({"id":42,"medgen_id":"C0023976","name":"Long QT syndrome",)"
                          R"("description":"A <b>rhythm</b> disorder.","extra":1})")
            << "Disease.generic(id: 42, medgenId: C0023976, name: Long QT syndrome, "
               "description: A <b>rhythm</b> disorder.)"
            << "C0023976"
            << QByteArray(R"({"id":42,"medgen_id":"C0023976","name":"Long QT syndrome",)"
                          R"("description":"A <b>rhythm</b> disorder."})");
        QTest::newRow("MedGen id null, empty description")
            << QByteArray(R"({"id":42,"medgen_id":null,"name":"X","description":""})")
            << "Disease.generic(id: 42, medgenId: null, name: X, description: )"
            << "42" << QByteArray(R"({"id":42,"medgen_id":null,"name":"X","description":""})");
        QTest::newRow("MedGen id missing")
            << QByteArray(R"({"description":"d","name":"X","id":42})")
            << "Disease.generic(id: 42, medgenId: null, name: X, description: d)"
            << "42" << QByteArray(R"({"id":42,"medgen_id":null,"name":"X","description":"d"})");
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
        QCOMPARE(fromJsonText<Disease>(written), disease);
    }

    void listRowsAreValues()
    {
        const DiseaseListModel a { 3, "Brugada syndrome" };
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
        QTest::newRow("description null")
            << one << QByteArray(R"({"id":42,"name":"X","description":null})");
        QTest::newRow("MedGen id a number")
            << one << QByteArray(R"({"id":42,"medgen_id":1,"name":"X","description":""})");
        QTest::newRow("disease as a list") << one << QByteArray("[]");
    }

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

ZQV_GUILESS_TEST_MAIN(DiseaseClientTest)
#include "disease_client_test.moc"
