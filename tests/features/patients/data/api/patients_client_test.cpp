/*
 * Runs the patients client against a local fixture server that answers from a sample world, and
 * checks both the request on the wire and the decoded result. Table rows wrap each client call in
 * a function that yields text; the test body awaits it and then reads the requests that the server
 * recorded. Expected results come mostly from the same world, so they follow its data instead of
 * repeating it. Where the world has no fitting answer, a test registers its own for one path
 * before making the call. World, server and client are new for every row, so request counts start
 * at zero and changes do not carry over.
 */
#include "core/errors/future_extensions.h"
#include "core/network/http_client.h"
#include "core/network/request_error.h"
#include "features/patients/data/api/patients_client.h"
#include "support/await_task.h"
#include "support/fixture_server.h"
#include "support/signed_in_world.h"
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

// The callable is taken by value so that the coroutine frame keeps it alive while the call is
// suspended. The client is only referenced and must outlive the task.
template <class F> QCoro::Task<QString> resultText(F call, PatientsClient& client)
{
    co_return textOf(co_await call(client));
}

// Puts calls with different result types behind one signature. The callable is copied into the
// closure because the rows run after the data function has returned; for the same reason the rows
// capture their ids and codes by value.
template <class F> Call call(F f)
{
    return [f](PatientsClient& client) { return resultText(f, client); };
}

// The content holds line breaks and a line that starts with two dashes, much like a multipart
// delimiter, so the body comparison shows that file bytes go out unchanged. The length of 40
// leaves out the literal's closing zero.
const QByteArray jpeg("\xFF\xD8\xFF\xE0 sample photo \r\n--not-a-boundary\r\n\xFF\xD9", 40);

/// The result a call should give, from the world after it and the request it sent.
using ExpectedResult = std::function<QString(SignedInWorld&, const RecordedRequest& sent)>;

/// What the world answers to the request, read as the call's result type.
template <class Result> ExpectedResult worldAnswerAs()
{
    // The recorded request is put to the world a second time after the call, and its body is
    // decoded as the result type. Rows that change the world, such as createImage and putNote,
    // bring their own expected result instead.
    return [](SignedInWorld& session, const RecordedRequest& sent) {
        return textOf(fromJsonText<Result>(session.answer(sent).body));
    };
}

ExpectedResult fixedResult(const QString& text)
{
    return [text](SignedInWorld&, const RecordedRequest&) { return text; };
}

/// The world's patient that the cases read: the clinician's first (completed results, a
/// report, photos and a note of a product).
const sample::json::object& casePatient(const sample::SampleWorld& world)
{
    // The reference points into the world passed in, so that world must outlive every use of the
    // record.
    return world.list("patients").at(0).as_object();
}

QString upcOf(const sample::SampleWorld& world, qint64 productId)
{
    // The lookup is dereferenced unchecked: the id must belong to a product of this world.
    return sample::textOf(*world.find("products", productId), "upc");
}

/// The product of the case patient's note, of which the patient also has photos.
qint64 notedProduct(const sample::SampleWorld& world)
{
    return sample::idOf(casePatient(world).at("notes").as_array().at(0).as_object(), "product");
}

/// A product of the catalogue that the case patient has no note of.
QString unnotedUpc(const sample::SampleWorld& world)
{
    // Compares each product with all of the patient's notes and returns the code of the first that
    // none of them names. The order of the catalogue therefore decides which product is used.
    for (const auto& product : world.list("products")) {
        bool noted = false;
        for (const auto& note : casePatient(world).at("notes").as_array())
            noted = noted
                || sample::idOf(note.as_object(), "product") == sample::idOf(product.as_object());
        if (!noted)
            return sample::textOf(product.as_object(), "upc");
    }
    // Reached only when every product has a note; the caller then gets an empty code.
    return {};
}

// Keeps the order of the rows, so comparing two id lists checks the order as well as the members.
QList<qint64> idsOf(const QList<PatientListModel>& rows)
{
    QList<qint64> ids;
    for (const PatientListModel& row : rows)
        ids.append(row.id);
    return ids;
}

} // namespace

// The tables carry these types in columns, and QFETCH asks for them by exactly these types.
Q_DECLARE_METATYPE(Call)
Q_DECLARE_METATYPE(ExpectedResult)
Q_DECLARE_METATYPE(PatientListQuery)

class PatientsClientTest : public QObject {
    Q_OBJECT

    QTemporaryDir files;
    // Both paths are set once in initTestCase and shared by all tests. Rows that upload capture
    // this and read the path when the call runs.
    QString photoPath;
    QString emptyPhotoPath;

    std::unique_ptr<SignedInWorld> signedIn;
    // Points into signedIn, which owns the server, so it may be used only between init and
    // cleanup.
    FixtureServer* server = nullptr;
    std::unique_ptr<PatientsClientImpl> client;
    QByteArray token;

    /// Asserts that nothing reached the server.
    void expectNothingSent() { QCOMPARE(server->requests().size(), 0); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(files.isValid());
        QVERIFY(QDir(files.path()).mkdir(QStringLiteral("shelf")));
        // The folder and the space in the name both matter: the upload rows expect only "photo
        // 1.jpg" as the file name, and the folder itself serves later as a photo path that cannot
        // be read.
        photoPath = files.filePath(QStringLiteral("shelf/photo 1.jpg"));
        emptyPhotoPath = files.filePath(QStringLiteral("empty.jpg"));
        QFile photo(photoPath);
        QVERIFY(photo.open(QIODevice::WriteOnly));
        photo.write(jpeg);
        photo.close();
        QFile empty(emptyPhotoPath);
        // Opening for writing creates the file; nothing is written, so it stays at zero bytes.
        QVERIFY(empty.open(QIODevice::WriteOnly));
    }

    // Qt Test runs this before every row but after the row's data function. Data functions
    // therefore cannot use signedIn or client and build a world of their own.
    void init()
    {
        signedIn = std::make_unique<SignedInWorld>();
        QVERIFY(signedIn->ok());
        server = &signedIn->server;
        token = signedIn->token;
        client = std::make_unique<PatientsClientImpl>(&signedIn->http);
    }

    void cleanup()
    {
        // The client holds a pointer to the HTTP client inside signedIn, so it has to go first.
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
        QTest::addColumn<ExpectedResult>("result");
        // A value of the world that the result shows.
        QTest::addColumn<QString>("shows");

        // This world only supplies ids and texts for the rows; the server answers from another
        // one, made in init. The rows hold because both worlds contain the same records.
        const sample::SampleWorld world;
        const sample::json::object& patient = casePatient(world);
        const qint64 p = sample::idOf(patient);
        const QString upc = upcOf(world, notedProduct(world));
        const QString productPath
            = QStringLiteral("/api/v1/mobile/patients/%1/products/%2").arg(p).arg(upc);
        // The path starts with a slash, which is why the expected address below joins it to
        // "files" without one.
        const QString document = QStringLiteral("/reports/")
            + sample::textOf(patient.at("report").as_object(), "file");
        const sample::json::object& note = patient.at("notes").as_array().at(0).as_object();
        const qint64 photo = sample::idOf(patient.at("photos").as_array().at(0).as_object());
        const sample::json::object& firstVariant
            = patient.at("variants").as_array().at(0).as_object();
        const qint64 disease = sample::idOf(firstVariant, "disease");
        const qint64 drug = sample::idOf(patient.at("drugs").as_array().at(0).as_object(), "drug");
        const QString physician = sample::textOf(
            *world.find("accounts", world.number("telemedicine_physician")), "email");
        // The photo the world makes of an upload, and the note as a put leaves it.
        const auto newPhoto = [p](SignedInWorld& session, const RecordedRequest&) {
            // Runs after the upload, when the new photo is the last in the patient's list. Its id
            // and the server's base address are not known while the table is being built, so the
            // expected text cannot be fixed there.
            const auto& photos = session.world().find("patients", p)->at("photos").as_array();
            const qint64 id = sample::idOf(photos.back().as_object());
            return textOf(ProductImage { id,
                QStringLiteral("%1/media/photos/%2.png").arg(session.server.baseUrl()).arg(id) });
        };
        // The reference to note is used only while the rows are being added. What a row keeps is
        // the finished text.
        const auto noteAs = [&note](const QString& text) {
            return fixedResult(
                QString::fromUtf8(toJsonText(ProductNote { sample::idOf(note), text })));
        };

        // Each value must have exactly its column's type. A bare literal is stored as a QString,
        // which suits the path, while the method and body columns need an explicit QByteArray.
        QTest::newRow("getAll") << call([](PatientsClient& c) { return c.getAll({}); })
                                << QByteArray("GET") << "/api/v1/patients/" << QByteArray()
                                << QByteArray() << worldAnswerAs<QList<PatientListModel>>()
                                << sample::textOf(patient, "last_name");
        QTest::newRow("get") << call([=](PatientsClient& c) { return c.get(p); })
                             << QByteArray("GET") << QStringLiteral("/api/v1/patients/%1/").arg(p)
                             << QByteArray() << QByteArray() << worldAnswerAs<PatientModel>()
                             << sample::textOf(patient, "address_street_1");
        QTest::newRow("getDepartments")
            << call([=](PatientsClient& c) { return c.getDepartments(p); }) << QByteArray("GET")
            << QStringLiteral("/api/v1/patients/%1/department-diseases/").arg(p) << QByteArray()
            << QByteArray() << worldAnswerAs<PatientDepartmentResponse>()
            << sample::textOf(world.list("departments").at(0).as_object(), "name");
        // The comma between the ids is percent-encoded, so "3,17" travels as one value, 3%2C17.
        // The text to look for is the name of disease 3.
        QTest::newRow("getDepartmentDetails")
            << call([=](PatientsClient& c) { return c.getDepartmentDetails(p, "3,17"); })
            << QByteArray("GET")
            << QStringLiteral("/api/v1/patients/%1/department-diseases/details/").arg(p)
            << QByteArray("d=3%2C17") << QByteArray()
            << worldAnswerAs<PatientDepartmentDetailsResponse>()
            << sample::textOf(*world.find("diseases", 3), "name");
        // The document's address comes as plain text.
        const auto documentAddress = [](SignedInWorld& session, const RecordedRequest& sent) {
            return QString::fromUtf8(session.answer(sent).body);
        };
        // The lambda is wrapped in ExpectedResult because the column would otherwise receive the
        // closure's own type, which does not match.
        QTest::newRow("getDocumentUrl, path with a slash")
            << call([=](PatientsClient& c) { return c.getDocumentUrl(p, document); })
            << QByteArray("GET")
            << QStringLiteral("/api/v1/patients/%1/files%2").arg(p).arg(document) << QByteArray()
            << QByteArray() << ExpectedResult(documentAddress)
            << sample::textOf(patient.at("report").as_object(), "file");
        // The call passes no search text, yet the key is sent with an empty value. getDisease and
        // getDrugs do the same; getDrug sends no query at all.
        QTest::newRow("getDiseases")
            << call([=](PatientsClient& c) { return c.getDiseases(p); }) << QByteArray("GET")
            << QStringLiteral("/api/v1/mobile/patients/%1/diseases/").arg(p)
            << QByteArray("search=") << QByteArray() << worldAnswerAs<QList<PatientDiseaseList>>()
            << sample::textOf(*world.find("diseases", disease), "name");
        QTest::newRow("getDisease")
            << call([=](PatientsClient& c) { return c.getDisease(p, disease); })
            << QByteArray("GET")
            << QStringLiteral("/api/v1/mobile/patients/%1/diseases/%2/").arg(p).arg(disease)
            << QByteArray("search=") << QByteArray() << worldAnswerAs<PatientDiseaseModel>()
            << sample::textOf(firstVariant, "rsnumber");
        QTest::newRow("getDrugs") << call([=](PatientsClient& c) { return c.getDrugs(p); })
                                  << QByteArray("GET")
                                  << QStringLiteral("/api/v1/mobile/patients/%1/drugs/").arg(p)
                                  << QByteArray("search=") << QByteArray()
                                  << worldAnswerAs<QList<PatientDrugList>>()
                                  << sample::textOf(*world.find("drugs", drug), "name");
        QTest::newRow("getDrug")
            << call([=](PatientsClient& c) { return c.getDrug(p, drug); }) << QByteArray("GET")
            << QStringLiteral("/api/v1/mobile/patients/%1/drugs/%2/").arg(p).arg(drug)
            << QByteArray() << QByteArray() << worldAnswerAs<PatientDrug>()
            << sample::textOf(*world.find("drugs", drug), "description");
        QTest::newRow("getPhysicians")
            << call([](PatientsClient& c) { return c.getPhysicians(); }) << QByteArray("GET")
            << "/api/v1/accounts/physicians/" << QByteArray() << QByteArray()
            << worldAnswerAs<QList<PatientPhysician>>() << physician;
        QTest::newRow("getImages") << call([=](PatientsClient& c) { return c.getImages(p, upc); })
                                   << QByteArray("GET") << productPath + "/images/" << QByteArray()
                                   << QByteArray() << worldAnswerAs<QList<ProductImage>>()
                                   << QStringLiteral("/media/photos/%1.png").arg(photo);
        // The part names only the last piece of the path and is typed as a plain byte stream
        // despite the .jpg ending. The line break after the photo's bytes belongs to the closing
        // delimiter, not to the file.
        QTest::newRow("createImage")
            << call([=, this](PatientsClient& c) { return c.createImage(p, upc, photoPath); })
            << QByteArray("POST") << productPath + "/images/" << QByteArray()
            << QByteArray(
                   "--%BOUNDARY%\r\n"
                   "Content-Disposition: form-data; name=\"file\"; filename=\"photo 1.jpg\"\r\n"
                   "Content-Type: application/octet-stream\r\n\r\n")
                + jpeg + "\r\n--%BOUNDARY%--\r\n"
            << ExpectedResult(newPhoto) << QStringLiteral("/media/photos/");
        // An empty file still makes a complete part: the blank line that ends the headers is
        // followed at once by the line break of the closing delimiter.
        QTest::newRow("createImage, empty file")
            << call([=, this](PatientsClient& c) { return c.createImage(p, upc, emptyPhotoPath); })
            << QByteArray("POST") << productPath + "/images/" << QByteArray()
            << QByteArray(
                   "--%BOUNDARY%\r\n"
                   "Content-Disposition: form-data; name=\"file\"; filename=\"empty.jpg\"\r\n"
                   "Content-Type: application/octet-stream\r\n\r\n"
                   "\r\n--%BOUNDARY%--\r\n")
            << ExpectedResult(newPhoto) << QStringLiteral("/media/photos/");
        // The DELETE request carries an empty JSON object as its body, so it also has a content
        // length to check.
        QTest::newRow("deleteImage")
            << call([=](PatientsClient& c) { return c.deleteImage(p, upc, photo); })
            << QByteArray("DELETE") << productPath + QStringLiteral("/images/%1/").arg(photo)
            << QByteArray()
            << QByteArray("{}")
            // 204 without a body: the raw result is the empty text.
            << fixedResult(QStringLiteral(R"("")")) << QString();
        QTest::newRow("getNote") << call([=](PatientsClient& c) { return c.getNote(p, upc); })
                                 << QByteArray("GET") << productPath + "/note/" << QByteArray()
                                 << QByteArray() << worldAnswerAs<ProductNote>()
                                 << sample::textOf(note, "note");
        // The quotes in the note must arrive escaped in the JSON body and plain again in the
        // result. The last column is empty because the fixed result already holds the whole text.
        QTest::newRow("putNote") << call(
            [=](PatientsClient& c) { return c.putNote(p, upc, "Half a tablet \"at night\""); })
                                 << QByteArray("PUT") << productPath + "/note/" << QByteArray()
                                 << QByteArray("{\"drugNote\":\"Half a tablet \\\"at night\\\"\"}")
                                 << noteAs("Half a tablet \"at night\"") << QString();
        // An empty note is sent as an empty string; the key is not left out.
        QTest::newRow("putNote, empty note")
            << call([=](PatientsClient& c) { return c.putNote(p, upc, ""); }) << QByteArray("PUT")
            << productPath + "/note/" << QByteArray() << QByteArray(R"({"drugNote":""})")
            << noteAs("") << QString();
    }

    void endpointsOnTheWire()
    {
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, query);
        QFETCH(QByteArray, body);
        QFETCH(ExpectedResult, result);
        QFETCH(QString, shows);

        const QString answered = awaitTask(call(*client));
        // The expected result further down goes through the same decoding as the answer, so a
        // field lost in both would go unnoticed there. This text is read straight from the world
        // instead. An empty text is contained in any answer, which switches the check off for that
        // row.
        QVERIFY2(answered.contains(shows), qPrintable(answered));

        QCOMPARE(server->requests().size(), 1);
        const RecordedRequest sent = server->requests().first();
        // Computed only now because some expected results read what the request has changed in the
        // world.
        QCOMPARE(answered, result(*signedIn, sent));
        QCOMPARE(sent.method, method);
        QCOMPARE(sent.path, path);
        // A bare "?" with nothing after it would also give an empty raw query; this check tells it
        // apart from no query.
        QCOMPARE(sent.hasQuery, !query.isEmpty());
        QCOMPARE(sent.rawQuery, query);
        QCOMPARE(sent.header("authorization"), "Bearer " + token);
        const QByteArray contentType = sent.header("content-type");
        // The boundary is known only once the request has been sent, so it is taken from the
        // header and put into the expected body. From "multipart/form-data; boundary=abc" the part
        // after the first equals sign is "abc", and both delimiters in the template receive it.
        if (body.startsWith("--%BOUNDARY%")) {
            QVERIFY2(
                contentType.startsWith("multipart/form-data; boundary="), contentType.constData());
            // "boundary=" and the boundary itself, unquoted.
            body.replace("%BOUNDARY%", contentType.mid(contentType.indexOf('=') + 1));
        } else {
            // This holds for requests without a body too, so a plain GET is expected to name JSON
            // as its content type.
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

        // An absent filter and an empty one differ for the search text, which is sent as
        // "search=". An empty list has no element to send, so its key does not appear at all.
        QTest::newRow("empty search, empty lists") << PatientListQuery { .search = "",
            .diseases = QList<qint64> {},
            .drugsv2 = QList<qint64> {},
            .statuses = QStringList {} } << QByteArray("search=");
        // A list becomes one key and value pair for each element, not one joined value.
        QTest::newRow("two diseases, the rest absent") << PatientListQuery { .diseases
            = QList<qint64> { 3, 7 } } << QByteArray("diseases=3&diseases=7");
        QTest::newRow("two statuses, no search")
            << PatientListQuery { .statuses = QStringList { "Completed", "Analyzing" } }
            << QByteArray("statuses=Completed&statuses=Analyzing");
        // Elements keep the order they were given, 4 before 1, and a space inside a value is sent
        // as a plus sign.
        QTest::newRow("every filter, in key order")
            << PatientListQuery { .search = "lee",
                   .diseases = QList<qint64> { 2 },
                   .drugsv2 = QList<qint64> { 4, 1 },
                   .statuses = QStringList { "DNA Analyzed", "Awaiting Sample" } }
            << QByteArray("search=lee&diseases=2&drugsv2=4&drugsv2=1&statuses=DNA+Analyzed&"
                          "statuses=Awaiting+Sample");
    }

    void patientListFilters()
    {
        QFETCH(PatientListQuery, filters);
        QFETCH(QByteArray, query);

        const QList<PatientListModel> rows = awaitTask(client->getAll(filters));
        // value(0) gives an empty request when nothing was sent, so the comparison fails in the
        // normal way instead of reading past the end of the list.
        QCOMPARE(server->requests().value(0).rawQuery, query);
        QCOMPARE(textOf(rows),
            textOf(fromJsonText<QList<PatientListModel>>(
                signedIn->answer(server->requests().value(0)).body)));
    }

    // The clinician's own patients, in the world's order; the filters narrow them.
    void wholePatientListDecodes()
    {
        const qint64 clinician
            = sample::idOf(*signedIn->world().accountByEmail(signedIn->signIn.email));
        // Three lists are gathered straight from the world's records, without the client, and
        // serve as the expected ids for no filter, the status filter and the disease filter.
        QList<qint64> own, completed, withDisease;
        const sample::json::object& first = casePatient(signedIn->world());
        const qint64 disease
            = sample::idOf(first.at("variants").as_array().at(0).as_object(), "disease");
        for (const auto& value : signedIn->world().list("patients")) {
            const sample::json::object& patient = value.as_object();
            if (sample::optionalIdOf(patient, "doctor") != clinician)
                continue;
            own.append(sample::idOf(patient));
            if (sample::textOf(patient, "analysis_status") == u"Completed")
                completed.append(sample::idOf(patient));
            // A patient can have several variants of the same disease. The contains check adds the
            // id once, since the client's list should show the patient as one row.
            for (const auto& variant : patient.at("variants").as_array())
                if (sample::idOf(variant.as_object(), "disease") == disease
                    && !withDisease.contains(sample::idOf(patient)))
                    withDisease.append(sample::idOf(patient));
        }
        const QList<PatientListModel> rows = awaitTask(client->getAll({}));
        QCOMPARE(idsOf(rows), own);
        QCOMPARE(rows.first().lastName, sample::textOf(first, "last_name"));
        QCOMPARE(idsOf(awaitTask(client->getAll({ .statuses = QStringList { "Completed" } }))),
            completed);
        QCOMPARE(idsOf(awaitTask(client->getAll({ .diseases = QList<qint64> { disease } }))),
            withDisease);
        // The filters above tell rows apart only if the world's patients are varied.
        QVERIFY(!completed.isEmpty() && completed.size() < own.size());
        // Each filter has to keep some patients and leave some out. A filter that was ignored
        // would return all of them and could pass if every patient matched.
        QVERIFY(!withDisease.isEmpty() && withDisease.size() < own.size());
    }

    void missingRecordsFailWith404_data()
    {
        QTest::addColumn<Call>("call");
        const sample::SampleWorld world;
        const qint64 p = sample::idOf(casePatient(world));
        const QString upc = upcOf(world, notedProduct(world));
        const QString unnoted = unnotedUpc(world);
        // Each row asks for one thing the world does not hold, while the other ids in the call are
        // real, so the failure comes from that one part.
        QTest::newRow("unknown patient") << call([](PatientsClient& c) { return c.get(9999); });
        QTest::newRow("unknown disease")
            << call([=](PatientsClient& c) { return c.getDisease(p, 999); });
        QTest::newRow("unknown document")
            << call([=](PatientsClient& c) { return c.getDocumentUrl(p, "/reports/none.pdf"); });
        QTest::newRow("product without a note")
            << call([=](PatientsClient& c) { return c.getNote(p, unnoted); });
        QTest::newRow("unknown photo")
            << call([=](PatientsClient& c) { return c.deleteImage(p, upc, 5); });
    }

    void missingRecordsFailWith404()
    {
        QFETCH(Call, call);
        const Result<QString> result = awaitTask(catchFailure(call(*client), false));
        // Must come before the next line: error() may be read only when the result holds no value.
        QVERIFY(!result.has_value());
        // The status arrives as optional text. A missing code turns into an empty string and fails
        // the comparison like any wrong code.
        QCOMPARE(result.error().code.value_or(QString()), QStringLiteral("404"));
    }

    void upcIsOnePathSegment()
    {
        const qint64 p = sample::idOf(casePatient(signedIn->world()));
        const QString upc = QStringLiteral("0 12/34?#%é");
        // The space becomes %20, the slash %2F, the question mark %3F, the hash %23, the percent
        // sign %25, and the letter é its two UTF-8 bytes, %C3%A9. An unencoded slash would split
        // the code into two segments.
        const QString path
            = QStringLiteral("/api/v1/mobile/patients/%1/products/0%2012%2F34%3F%23%25%C3%A9/note/")
                  .arg(p);
        // No product of the world has such a code: the note is kept here, under the upc that
        // the path's segment decodes to.
        QHash<QString, QString> notes;
        const auto upcIn = [](const RecordedRequest& request) {
            // The path starts with a slash, so piece 0 is empty, "api" is piece 1, "products" is
            // piece 6 and the code is piece 7. Decoding happens after the split so that %2F cannot
            // add a piece.
            return QUrl::fromPercentEncoding(request.path.split(u'/').value(7).toUtf8());
        };
        server->on("PUT", path, [&](const RecordedRequest& request) {
            notes.insert(upcIn(request), sample::textOf(request.json().as_object(), "drugNote"));
            return FixtureResponse::json(R"({"id":1,"note":"kept"})");
        });
        // The answer is looked up by the decoded code, so the note comes back only if both
        // requests encode the code alike.
        server->on("GET", path, [&](const RecordedRequest& request) {
            return FixtureResponse::json(
                toJsonText(ProductNote { 1, notes.value(upcIn(request)) }));
        });
        awaitTask(client->putNote(p, upc, "kept"));
        QCOMPARE(server->requests().value(0).path, path);
        // The extra parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        QCOMPARE(notes, (QHash<QString, QString> { { upc, QStringLiteral("kept") } }));
        QCOMPARE(awaitTask(client->getNote(p, upc)).note, QStringLiteral("kept"));
    }

    void photoLifecycle()
    {
        const qint64 p = sample::idOf(casePatient(signedIn->world()));
        const QString upc = upcOf(signedIn->world(), notedProduct(signedIn->world()));
        const QList<ProductImage> before = awaitTask(client->getImages(p, upc));
        // The two photos are the starting point for the last check: after adding one and deleting
        // the first, the second and the new one must remain, in that order.
        QCOMPARE(before.size(), 2);
        const ProductImage added = awaitTask(client->createImage(p, upc, photoPath));
        awaitTask(client->deleteImage(p, upc, before.first().id));
        QCOMPARE(
            awaitTask(client->getImages(p, upc)), (QList<ProductImage> { before.last(), added }));
    }

    // Calls that must fail before anything is sent. A product code of ".." would act as a step up:
    // /products/../images/ resolves to /images/ beside products. The document paths cover dot
    // segments, plain and encoded, whole addresses with a scheme, queries and fragments, and
    // backslashes.
    void refusedBeforeSending_data()
    {
        QTest::addColumn<Call>("call");
        // The temporary world lives until the end of this statement, which is long enough because
        // only the number is kept.
        const qint64 p = sample::idOf(casePatient(sample::SampleWorld()));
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
        // The product code "1" is an ordinary one here and in the next row, so the photo path
        // alone causes the refusal.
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
        // A failed comparison inside the helper returns from the helper only, so this call stands
        // last in the test.
        expectNothingSent();
    }

    void documentPathsThatStayAreSent()
    {
        // Dots inside a name are no dot segment.
        const qint64 p = sample::idOf(casePatient(signedIn->world()));
        // The world has no such document, so an HttpError is expected. Unlike a RequestError it
        // comes from the server's answer, which means that the request did go out.
        QVERIFY_THROWS_EXCEPTION(
            HttpError, awaitTask(client->getDocumentUrl(p, "/notes/v1..2/a.b.pdf")));
        QCOMPARE(server->requests().value(0).path,
            QStringLiteral("/api/v1/patients/%1/files/notes/v1..2/a.b.pdf").arg(p));
        // An encoded "?" or "#" is part of a name, not a query or fragment.
        QVERIFY_THROWS_EXCEPTION(
            HttpError, awaitTask(client->getDocumentUrl(p, "/notes/why%3F%23.pdf")));
        // The encoded characters go out as they were given. Encoding them again would turn %3F
        // into %253F. Index 1 is used because the first call above is still in the record.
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
        // The first entry is complete and only the second lacks its email, yet the whole list must
        // fail instead of dropping one row.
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
        // An answer without a body is not taken as an empty record; it fails like any other wrong
        // shape.
        QTest::newRow("empty record") << "/api/v1/patients/101/" << QByteArray() << patient;
        QTest::newRow("list as an object")
            << "/api/v1/mobile/patients/101/diseases/" << QByteArray("{}") << diseases;
    }

    void answersOfTheWrongShapeFail()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, answer);
        QFETCH(Call, call);
        // The answer set here takes the place of the world's for this path, so the path in the row
        // has to be exactly the one its call requests.
        server->on("GET", path, FixtureResponse::json(answer));
        QVERIFY_THROWS_EXCEPTION(DecodingError, awaitTask(call(*client)));
    }

    void emptyPhysicianListDecodes()
    {
        // An empty list is a valid answer, unlike the wrong shapes above.
        server->on("GET", "/api/v1/accounts/physicians/", FixtureResponse::json("[]"));
        QVERIFY(awaitTask(client->getPhysicians()).isEmpty());
    }

    // A path without a slash gets none after "/files". The world's documents all have one, so
    // this one is answered here.
    void documentPathWithoutASlash()
    {
        const QString path = QStringLiteral("/api/v1/patients/101/filesreports/report.pdf");
        server->on("GET", path, FixtureResponse::text("https://a.example/report.pdf"));
        QCOMPARE(awaitTask(client->getDocumentUrl(101, "reports/report.pdf")),
            QStringLiteral("https://a.example/report.pdf"));
        compareOnlyRequest(*server, token, "GET", path, QByteArray(), QByteArray());
    }

    void documentUrlKeepsAPlainBody()
    {
        // The body is taken as UTF-8 text and returned as it is: the umlaut and the space are
        // neither encoded nor trimmed.
        server->on("GET", "/api/v1/patients/101/files/x.pdf",
            FixtureResponse::text("https://a.example/ü x"));
        QCOMPARE(awaitTask(client->getDocumentUrl(101, "/x.pdf")),
            QStringLiteral("https://a.example/ü x"));
        // Here an empty body gives an empty string, whereas getting a patient record from an empty
        // body fails to decode.
        server->on("GET", "/api/v1/patients/101/files/y.pdf", FixtureResponse::empty());
        QCOMPARE(awaitTask(client->getDocumentUrl(101, "/y.pdf")), QString());
    }
};

ZQV_GUILESS_TEST_MAIN(PatientsClientTest)
#include "patients_client_test.moc"
