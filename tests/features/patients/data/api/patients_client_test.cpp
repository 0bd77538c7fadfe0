#include "core/errors/future_extensions.h"
#include "core/network/http_client.h"
#include "core/network/request_error.h"
#include "features/patients/data/api/patients_client.h"
#include "support/await_task.h"
#include "support/fixture_server.h"
#include "support/sample_backend.h"
#include "support/signed_in_backend.h"
#include "support/test_main.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace zqv;
using namespace zqv::test;

namespace {

// A call of the client with its result in text form, so that one table holds every endpoint.
using Call = std::function<QCoro::Task<QString>(PatientsClient&)>;

template <class F> QCoro::Task<QString> resultText(F call, PatientsClient& client)
{
    co_return textOf(co_await call(client));
}

template <class F> Call call(F f)
{
    return [f](PatientsClient& client) { return resultText(f, client); };
}

const QByteArray jpeg("\xFF\xD8\xFF\xE0 sample photo \r\n--not-a-boundary\r\n\xFF\xD9", 40);

} // namespace

Q_DECLARE_METATYPE(Call)
Q_DECLARE_METATYPE(PatientListQuery)
Q_DECLARE_METATYPE(PatientFilter)

class PatientsClientTest : public QObject {
    Q_OBJECT

    QTemporaryDir files;
    QString photoPath;
    QString emptyPhotoPath;
    // The sample data as the back end answers it, for the expected results.
    FixtureServer unstarted;
    PatientsBackend expected { unstarted };

    std::unique_ptr<SignedInBackend> signedIn;
    FixtureServer* server = nullptr;
    SampleBackend* backend = nullptr;
    std::unique_ptr<PatientsClientImpl> client;
    QByteArray token;

    /// Photo addresses name the server they are served from: "%BASE%" stands for it.
    QString based(QString text) const
    {
        return text.replace(unstarted.baseUrl(), QStringLiteral("%BASE%"));
    }

    /// Asserts that nothing reached the server.
    void expectNothingSent() { QCOMPARE(server->requests().size(), 0); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(files.isValid());
        QVERIFY(QDir(files.path()).mkdir(QStringLiteral("shelf")));
        photoPath = files.filePath(QStringLiteral("shelf/photo 1.jpg"));
        emptyPhotoPath = files.filePath(QStringLiteral("empty.jpg"));
        QFile photo(photoPath);
        QVERIFY(photo.open(QIODevice::WriteOnly));
        photo.write(jpeg);
        photo.close();
        QFile empty(emptyPhotoPath);
        QVERIFY(empty.open(QIODevice::WriteOnly));
        // The sample back end lists its new patient's own record.
        expected.setPatient(SampleBackend::newPatientRecord());
    }

    void init()
    {
        signedIn = std::make_unique<SignedInBackend>();
        QVERIFY(signedIn->ok());
        server = &signedIn->server;
        backend = &signedIn->backend;
        token = signedIn->token;
        client = std::make_unique<PatientsClientImpl>(&signedIn->http);
    }

    void cleanup()
    {
        client.reset();
        signedIn.reset();
    }

    void endpointsOnTheWire_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("query");
        // "%BOUNDARY%" stands for the boundary that the request's content type names.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("result");

        const qint64 p = PatientsBackend::firstPatientId;
        const QString upc = expected.sampleUpcs().first();
        const QString productPath
            = QStringLiteral("/api/v1/mobile/patients/%1/products/%2").arg(p).arg(upc);
        qint64 withDocument = p;
        while (expected.documentPaths(withDocument).isEmpty()
            && expected.knowsPatient(withDocument + 1))
            ++withDocument;
        const QString document = expected.documentPaths(withDocument).value(0);
        QVERIFY2(!document.isEmpty(), "a sample patient has a document");
        const ProductImage seeded = expected.images(p, upc).first();

        QTest::newRow("getAll") << call([](PatientsClient& c) { return c.getAll({}); })
                                << QByteArray("GET") << "/api/v1/patients/" << QByteArray()
                                << QByteArray() << textOf(expected.patientRows());
        QTest::newRow("get") << call([=](PatientsClient& c) { return c.get(p); })
                             << QByteArray("GET") << QStringLiteral("/api/v1/patients/%1/").arg(p)
                             << QByteArray() << QByteArray() << textOf(expected.data().patient(p));
        QTest::newRow("getDepartments")
            << call([=](PatientsClient& c) { return c.getDepartments(p); }) << QByteArray("GET")
            << QStringLiteral("/api/v1/patients/%1/department-diseases/").arg(p) << QByteArray()
            << QByteArray() << textOf(expected.data().departments(p));
        QTest::newRow("getDepartmentDetails")
            << call([=](PatientsClient& c) { return c.getDepartmentDetails(p, "3,17"); })
            << QByteArray("GET")
            << QStringLiteral("/api/v1/patients/%1/department-diseases/details/").arg(p)
            << QByteArray("d=3%2C17") << QByteArray()
            << textOf(expected.data().departmentDetails(p, { 3, 17 }));
        QTest::newRow("getDocumentUrl, path without a slash")
            << call([=](PatientsClient& c) { return c.getDocumentUrl(withDocument, document); })
            << QByteArray("GET")
            << QStringLiteral("/api/v1/patients/%1/files%2").arg(withDocument).arg(document)
            << QByteArray()
            << QByteArray()
            // The JSON string keeps its quotes: the caller strips them.
            << u'"' + PatientsBackend::documentUrl(withDocument, document) + u'"';
        QTest::newRow("getDocumentUrl, path with a slash")
            << call([=](PatientsClient& c) {
                   return c.getDocumentUrl(withDocument, u'/' + document);
               })
            << QByteArray("GET")
            << QStringLiteral("/api/v1/patients/%1/files/%2").arg(withDocument).arg(document)
            << QByteArray() << QByteArray()
            << u'"' + PatientsBackend::documentUrl(withDocument, document) + u'"';
        QTest::newRow("getDiseases")
            << call([=](PatientsClient& c) { return c.getDiseases(p); }) << QByteArray("GET")
            << QStringLiteral("/api/v1/mobile/patients/%1/diseases/").arg(p)
            << QByteArray("search=") << QByteArray() << textOf(expected.diseaseRows(p));
        QTest::newRow("getDisease")
            << call([=](PatientsClient& c) { return c.getDisease(p, 2); }) << QByteArray("GET")
            << QStringLiteral("/api/v1/mobile/patients/%1/diseases/2/").arg(p)
            << QByteArray("search=") << QByteArray() << textOf(expected.disease(p, 2));
        QTest::newRow("getDrugs") << call([=](PatientsClient& c) { return c.getDrugs(p); })
                                  << QByteArray("GET")
                                  << QStringLiteral("/api/v1/mobile/patients/%1/drugs/").arg(p)
                                  << QByteArray("search=") << QByteArray()
                                  << textOf(expected.drugRows(p));
        QTest::newRow("getDrug") << call([=](PatientsClient& c) { return c.getDrug(p, 1); })
                                 << QByteArray("GET")
                                 << QStringLiteral("/api/v1/mobile/patients/%1/drugs/1/").arg(p)
                                 << QByteArray() << QByteArray() << textOf(expected.drug(p, 1));
        QTest::newRow("getPhysicians")
            << call([](PatientsClient& c) { return c.getPhysicians(); }) << QByteArray("GET")
            << "/api/v1/accounts/physicians/" << QByteArray() << QByteArray()
            << textOf(expected.physicians());
        QTest::newRow("getImages") << call([=](PatientsClient& c) { return c.getImages(p, upc); })
                                   << QByteArray("GET") << productPath + "/images/" << QByteArray()
                                   << QByteArray() << based(textOf(expected.images(p, upc)));
        QTest::newRow("createImage")
            << call([=, this](PatientsClient& c) { return c.createImage(p, upc, photoPath); })
            << QByteArray("POST") << productPath + "/images/" << QByteArray()
            << QByteArray(
                   "--%BOUNDARY%\r\n"
                   "Content-Disposition: form-data; name=\"file\"; filename=\"photo 1.jpg\"\r\n"
                   "Content-Type: application/octet-stream\r\n\r\n")
                + jpeg + "\r\n--%BOUNDARY%--\r\n"
            << textOf(ProductImage { 900001, "%BASE%/media/photos/900001/photo%201.jpg" });
        QTest::newRow("createImage, empty file")
            << call([=, this](PatientsClient& c) { return c.createImage(p, upc, emptyPhotoPath); })
            << QByteArray("POST") << productPath + "/images/" << QByteArray()
            << QByteArray(
                   "--%BOUNDARY%\r\n"
                   "Content-Disposition: form-data; name=\"file\"; filename=\"empty.jpg\"\r\n"
                   "Content-Type: application/octet-stream\r\n\r\n"
                   "\r\n--%BOUNDARY%--\r\n")
            << textOf(ProductImage { 900001, "%BASE%/media/photos/900001/empty.jpg" });
        QTest::newRow("deleteImage")
            << call([=](PatientsClient& c) { return c.deleteImage(p, upc, seeded.id); })
            << QByteArray("DELETE") << productPath + QStringLiteral("/images/%1/").arg(seeded.id)
            << QByteArray()
            << QByteArray("{}")
            // 204 without a body: the raw result is the empty text.
            << QStringLiteral(R"("")");
        QTest::newRow("getNote") << call([=](PatientsClient& c) { return c.getNote(p, upc); })
                                 << QByteArray("GET") << productPath + "/note/" << QByteArray()
                                 << QByteArray() << textOf(*expected.note(p, upc));
        QTest::newRow("putNote") << call(
            [=](PatientsClient& c) { return c.putNote(p, upc, "Half a tablet \"at night\""); })
                                 << QByteArray("PUT") << productPath + "/note/" << QByteArray()
                                 << QByteArray("{\"drugNote\":\"Half a tablet \\\"at night\\\"\"}")
                                 << QString::fromUtf8(toJsonText(ProductNote {
                                        expected.note(p, upc)->id, "Half a tablet \"at night\"" }));
        QTest::newRow("putNote, empty note")
            << call([=](PatientsClient& c) { return c.putNote(p, upc, ""); }) << QByteArray("PUT")
            << productPath + "/note/" << QByteArray() << QByteArray(R"({"drugNote":""})")
            << QString::fromUtf8(toJsonText(ProductNote { expected.note(p, upc)->id, "" }));
    }

    void endpointsOnTheWire()
    {
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, query);
        QFETCH(QByteArray, body);
        QFETCH(QString, result);

        QCOMPARE(
            awaitTask(call(*client)).replace(server->baseUrl(), QStringLiteral("%BASE%")), result);

        QCOMPARE(server->requests().size(), 1);
        const RecordedRequest sent = server->requests().first();
        QCOMPARE(sent.method, method);
        QCOMPARE(sent.path, path);
        QCOMPARE(sent.hasQuery, !query.isEmpty());
        QCOMPARE(sent.rawQuery, query);
        QCOMPARE(sent.header("authorization"), "Bearer " + token);
        const QByteArray contentType = sent.header("content-type");
        if (body.startsWith("--%BOUNDARY%")) {
            QVERIFY2(
                contentType.startsWith("multipart/form-data; boundary="), contentType.constData());
            // "boundary=" and the boundary itself, unquoted.
            body.replace("%BOUNDARY%", contentType.mid(contentType.indexOf('=') + 1));
        } else {
            QCOMPARE(contentType, QByteArray("application/json"));
        }
        QCOMPARE(sent.body, body);
        if (!body.isEmpty())
            QCOMPARE(sent.header("content-length"), QByteArray::number(body.size()));
    }

    void patientListFilters_data()
    {
        QTest::addColumn<PatientListQuery>("filters");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<PatientFilter>("served");

        QTest::newRow("empty search, empty lists") << PatientListQuery { .search = "",
            .diseases = QList<qint64> {},
            .drugsv2 = QList<qint64> {},
            .statuses = QStringList {} } << QByteArray("search=")
                                                   << PatientFilter {};
        QTest::newRow("two diseases, the rest absent")
            << PatientListQuery { .diseases = QList<qint64> { 3, 7 } }
            << QByteArray("diseases=3&diseases=7") << PatientFilter { .diseases = { 3, 7 } };
        QTest::newRow("two statuses, no search")
            << PatientListQuery { .statuses = QStringList { "Completed", "Analyzing" } }
            << QByteArray("statuses=Completed&statuses=Analyzing")
            << PatientFilter { .statuses = { "Completed", "Analyzing" } };
        QTest::newRow("every filter, in key order")
            << PatientListQuery { .search = "lee",
                   .diseases = QList<qint64> { 2 },
                   .drugsv2 = QList<qint64> { 4, 1 },
                   .statuses = QStringList { "DNA Analyzed", "Awaiting Sample" } }
            << QByteArray("search=lee&diseases=2&drugsv2=4&drugsv2=1&statuses=DNA+Analyzed&"
                          "statuses=Awaiting+Sample")
            << PatientFilter { "lee", { 2 }, { 4, 1 }, { "DNA Analyzed", "Awaiting Sample" } };
    }

    void patientListFilters()
    {
        QFETCH(PatientListQuery, filters);
        QFETCH(QByteArray, query);
        QFETCH(PatientFilter, served);

        const QList<PatientListModel> rows = awaitTask(client->getAll(filters));
        QCOMPARE(server->requests().value(0).rawQuery, query);
        QCOMPARE(textOf(rows), textOf(expected.patientRows(served)));
    }

    void wholePatientListDecodes()
    {
        const QList<PatientListModel> rows = awaitTask(client->getAll({}));
        QCOMPARE(rows.size(), PatientsBackend::patientCount);
        QCOMPARE(rows, expected.patientRows());
        // The filters above tell rows apart only if the sample data is varied.
        QVERIFY(expected.patientRows({ .diseases = { 7 } }).size() < rows.size());
        QVERIFY(!expected.patientRows({ .statuses = { "Completed", "Analyzing" } }).isEmpty());
    }

    void missingRecordsFailWith404_data()
    {
        QTest::addColumn<Call>("call");
        const qint64 p = PatientsBackend::firstPatientId;
        QTest::newRow("unknown patient") << call([](PatientsClient& c) { return c.get(9999); });
        QTest::newRow("unknown disease")
            << call([=](PatientsClient& c) { return c.getDisease(p, 999); });
        QTest::newRow("unknown document")
            << call([=](PatientsClient& c) { return c.getDocumentUrl(p, "/reports/none.pdf"); });
        QTest::newRow("product without a note")
            << call([=](PatientsClient& c) { return c.getNote(p, "4006381333931"); });
        QTest::newRow("unknown photo")
            << call([=](PatientsClient& c) { return c.deleteImage(p, "4006381333931", 5); });
    }

    void missingRecordsFailWith404()
    {
        QFETCH(Call, call);
        const Result<QString> result = awaitTask(catchFailure(call(*client), false));
        QVERIFY(!result.has_value());
        QCOMPARE(result.error().code.value_or(QString()), QStringLiteral("404"));
    }

    void upcIsOnePathSegment()
    {
        const qint64 p = PatientsBackend::firstPatientId;
        const QString upc = QStringLiteral("0 12/34?#%é");
        awaitTask(client->putNote(p, upc, "kept"));
        QCOMPARE(server->requests().value(0).path,
            QStringLiteral("/api/v1/mobile/patients/%1/products/0%2012%2F34%3F%23%25%C3%A9/note/")
                .arg(p));
        // The back end read the segment back as the whole upc.
        QCOMPARE(backend->patients().note(p, upc).value().note, QStringLiteral("kept"));
        QCOMPARE(awaitTask(client->getNote(p, upc)).note, QStringLiteral("kept"));
    }

    void photoLifecycle()
    {
        const qint64 p = PatientsBackend::firstPatientId + 1;
        const QString upc = expected.sampleUpcs().last();
        const QList<ProductImage> before = awaitTask(client->getImages(p, upc));
        QCOMPARE(before.size(), 2);
        const ProductImage added = awaitTask(client->createImage(p, upc, photoPath));
        awaitTask(client->deleteImage(p, upc, before.first().id));
        QCOMPARE(
            awaitTask(client->getImages(p, upc)), (QList<ProductImage> { before.last(), added }));
    }

    void refusedBeforeSending_data()
    {
        QTest::addColumn<Call>("call");
        const qint64 p = PatientsBackend::firstPatientId;
        for (const QString upc : { QStringLiteral("."), QStringLiteral("..") }) {
            const QByteArray name = upc.toLatin1();
            QTest::addRow("getImages %s", name.data())
                << call([=](PatientsClient& c) { return c.getImages(p, upc); });
            QTest::addRow("createImage %s", name.data())
                << call([=, this](PatientsClient& c) { return c.createImage(p, upc, photoPath); });
            QTest::addRow("deleteImage %s", name.data())
                << call([=](PatientsClient& c) { return c.deleteImage(p, upc, 1); });
            QTest::addRow("getNote %s", name.data())
                << call([=](PatientsClient& c) { return c.getNote(p, upc); });
            QTest::addRow("putNote %s", name.data())
                << call([=](PatientsClient& c) { return c.putNote(p, upc, "x"); });
        }
        // The request carries the bearer token: a document path must not lead elsewhere.
        for (const char* path :
            { "/../../../accounts/my/", "/reports/./101.pdf", "..", "/%2e%2E/accounts/my/",
                "/reports/..%2F..%2Faccounts", "https://elsewhere.example/x",
                "/HTTPS://elsewhere.example/x", "javascript:alert(1)", "/x?y=1#z", "/x#z",
                "/notes\\..\\..\\accounts", "/notes%5C..%5Caccounts" })
            QTest::addRow("document %s", path)
                << call([=](PatientsClient& c) { return c.getDocumentUrl(p, path); });
        QTest::newRow("photo file missing") << call([=, this](PatientsClient& c) {
            return c.createImage(p, "1", files.filePath("none.jpg"));
        });
        QTest::newRow("photo path is a folder") << call([=, this](PatientsClient& c) {
            return c.createImage(p, "1", files.filePath("shelf"));
        });
    }

    void refusedBeforeSending()
    {
        QFETCH(Call, call);
        QVERIFY_THROWS_EXCEPTION(RequestError, awaitTask(call(*client)));
        expectNothingSent();
    }

    void documentPathsThatStayAreSent()
    {
        // Dots inside a name are no dot segment.
        const qint64 p = PatientsBackend::firstPatientId;
        QVERIFY_THROWS_EXCEPTION(
            HttpError, awaitTask(client->getDocumentUrl(p, "/notes/v1..2/a.b.pdf")));
        QCOMPARE(server->requests().value(0).path,
            QStringLiteral("/api/v1/patients/%1/files/notes/v1..2/a.b.pdf").arg(p));
        // An encoded "?" or "#" is part of a name, not a query or fragment.
        QVERIFY_THROWS_EXCEPTION(
            HttpError, awaitTask(client->getDocumentUrl(p, "/notes/why%3F%23.pdf")));
        QCOMPARE(server->requests().value(1).path,
            QStringLiteral("/api/v1/patients/%1/files/notes/why%3F%23.pdf").arg(p));
    }

    void answersOfTheWrongShapeFail_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<Call>("call");
        const auto physicians = call([](PatientsClient& c) { return c.getPhysicians(); });
        const auto patient = call([](PatientsClient& c) { return c.get(101); });
        const auto diseases = call([](PatientsClient& c) { return c.getDiseases(101); });
        QTest::newRow("physician without email")
            << "/api/v1/accounts/physicians/"
            << QByteArray(
                   R"([{"id":1,"first_name":"A","last_name":"B","email":"a@x.example","fullname":"A B"},)"
                   R"({"id":2,"first_name":"C","last_name":"D","fullname":"C D"}])")
            << physicians;
        QTest::newRow("list element not an object")
            << "/api/v1/accounts/physicians/" << QByteArray("[1]") << physicians;
        QTest::newRow("record as a list") << "/api/v1/patients/101/" << QByteArray("[]") << patient;
        QTest::newRow("record as null") << "/api/v1/patients/101/" << QByteArray("null") << patient;
        QTest::newRow("empty record") << "/api/v1/patients/101/" << QByteArray() << patient;
        QTest::newRow("list as an object")
            << "/api/v1/mobile/patients/101/diseases/" << QByteArray("{}") << diseases;
    }

    void answersOfTheWrongShapeFail()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, answer);
        QFETCH(Call, call);
        server->on("GET", path, FixtureResponse::json(answer));
        QVERIFY_THROWS_EXCEPTION(DecodingError, awaitTask(call(*client)));
    }

    void emptyPhysicianListDecodes()
    {
        server->on("GET", "/api/v1/accounts/physicians/", FixtureResponse::json("[]"));
        QVERIFY(awaitTask(client->getPhysicians()).isEmpty());
    }

    void documentUrlKeepsAPlainBody()
    {
        server->on("GET", "/api/v1/patients/101/files/x.pdf",
            FixtureResponse::text("https://a.example/ü x"));
        QCOMPARE(awaitTask(client->getDocumentUrl(101, "/x.pdf")),
            QStringLiteral("https://a.example/ü x"));
        server->on("GET", "/api/v1/patients/101/files/y.pdf", FixtureResponse::empty());
        QCOMPARE(awaitTask(client->getDocumentUrl(101, "/y.pdf")), QString());
    }
};

ZQV_GUILESS_TEST_MAIN(PatientsClientTest)
#include "patients_client_test.moc"
