/*
 * Checks how errors from HTTP calls turn into Failure values, and what the user and the crash
 * service get to see of them. Some tests build an HttpError by hand and inspect its conversion;
 * others fetch from a local server through catchFailure(), which yields either the value or a
 * Failure. A recording handler collects what is shown, and the same server also receives the crash
 * reports, so both effects can be counted. Client and crash client are made anew for each test,
 * registered as the failure services' targets, and unregistered afterwards.
 */
#include "core/errors/error_services.h"
#include "core/errors/future_extensions.h"
#include "core/errors/network_error_extensions.h"
#include "core/network/http_client.h"
#include "core/network/response_decoding.h"
#include "core/services/crash_report_client.h"
#include "support/await_task.h"
#include "support/fixture_server.h"
#include "support/recording_error_handler.h"
#include "support/test_main.h"

#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

struct Note {
    QString drugNote;
    bool operator==(const Note&) const = default;
    // decodingErrorGoesToCrashReporter() expects this name at the start of the failure message.
    static constexpr const char* typeName = "Note";
    static const auto& fields()
    {
        static const auto table = std::tuple { field("drugNote", "drugNote", &Note::drugNote) };
        return table;
    }
};

using zqv::test::RecordingErrorHandler;

/// Gives every request up, as the sign-in interceptor does after a failed refresh.
class CancellingInterceptor : public HttpInterceptor {
public:
    QCoro::Task<std::optional<HttpResponse>> onError(HttpError, HttpRequest request) override
    {
        throw HttpError::cancelled(std::move(request));
        // Not reached, but a co_return makes this function a coroutine, so the exception is
        // carried by the task instead of leaving the call directly.
        co_return std::nullopt;
    }
};

// Builds the error a failed exchange would give, with the raw bytes and the decoded data both
// filled in. The type is passed to decodeBody(), so a test can choose how the body is held.
HttpError responseError(int status, const QByteArray& contentType, const QByteArray& body,
    ResponseType type = ResponseType::Json)
{
    HttpResponse response;
    response.status = status;
    response.headers = { { "Content-Type", contentType } };
    response.rawBody = body;
    response.data = decodeBody(body, contentType, type);
    return HttpError(
        HttpError::Kind::Response, QStringLiteral("Received status code %1").arg(status), response);
}

} // namespace

class FailureTest : public QObject {
    Q_OBJECT

    static constexpr const char* storePath = "/api/7/store/";
    FixtureServer m_server;
    std::unique_ptr<HttpClient> m_client;
    std::unique_ptr<CrashReportClient> m_crashes;
    RecordingErrorHandler m_handler;

    // The server logs API calls and crash reports alike, so the reports are picked out by path.
    QList<RecordedRequest> crashReports() const
    {
        return m_server.requestsTo(QString::fromLatin1(storePath));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        // Set once for all tests, since init() does not repeat it. A test that replaces this route
        // has to put it back.
        m_server.on("POST", QString::fromLatin1(storePath), FixtureResponse::json(R"({"id":"x"})"));
    }

    void init()
    {
        m_server.clearRequests();
        m_handler.shown.clear();
        // A new client for each test and data row also drops the interceptor that showing() may
        // have added to the last one.
        m_client = std::make_unique<HttpClient>();
        m_client->setBaseUrl(m_server.baseUrl());
        // The parts of this address reappear in the report: "pub" as sentry_key=pub in the auth
        // header, and 7 in the path /api/7/store/. The port is known only once the server has
        // started.
        m_crashes = std::make_unique<CrashReportClient>(
            QStringLiteral("http://pub@127.0.0.1:%1/7").arg(m_server.port()), m_client->network());
        provideFailureServices({ &m_handler, m_crashes.get() });
    }

    // The services are registered as plain pointers, so they are withdrawn before the next init()
    // replaces the crash client.
    void cleanup() { provideFailureServices({}); }

    void bodyRules_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("code");

        const QByteArray json = "application/json";
        // Lists are flattened into one sequence in the order of the body's keys. With no code in
        // the body, the status serves as the code.
        QTest::newRow("field lists in order")
            << 400 << json << QByteArray(R"({"email":["E1","E2"],"password":["P1"]})")
            << QStringList { "E1", "E2", "P1" } << "400";
        // This code replaces the server's detail with a fixed message, and the code itself is
        // passed on in place of 403.
        QTest::newRow("expired token wins over detail")
            << 403 << json
            << QByteArray(R"({"detail":"Given token not valid","code":"token_not_valid"})")
            << QStringList { "Your session has expired. Please log in again." }
            << "token_not_valid";
        // A body that is not a JSON object gives a general message with the status in it; the HTML
        // text is not shown.
        QTest::newRow("HTML body")
            << 500 << QByteArray("text/html") << QByteArray("<h1>Server Error</h1>")
            << QStringList { "Received invalid status code: 500" } << "500";
        QTest::newRow("detail text") << 404 << json << QByteArray(R"({"detail":"Not found."})")
                                     << QStringList { "Not found." } << "404";
        // Once a detail is present, the other fields are ignored, so "no" is missing. Entries that
        // are not text are converted: 2 becomes "2".
        QTest::newRow("detail list")
            << 400 << json << QByteArray(R"({"detail":["A",2],"x":["no"]})")
            << QStringList { "A", "2" } << "400";
        // The code key adds no message of its own, so the messages may be empty while the code is
        // set.
        QTest::newRow("only a code")
            << 400 << json << QByteArray(R"({"code":"kit_used"})") << QStringList {} << "kit_used";
        // A null code counts as absent and the status is used. A null detail does not hide the
        // other fields, but it still adds its own text, "null".
        QTest::newRow("null code and null detail")
            << 409 << json << QByteArray(R"({"code":null,"detail":null,"name":"taken"})")
            << QStringList { "null", "taken" } << "409";
        // Nested values are written without quotes around their keys, and an object under one key
        // makes a single message.
        QTest::newRow("nested values in their text form")
            << 400 << json << QByteArray(R"({"a":{"b":1.5,"c":[true]},"n":3})")
            << QStringList { "{b: 1.5, c: [true]}", "3" } << "400";
        // A numeric code is turned into text and still wins over the status, giving "42" and not
        // "400".
        QTest::newRow("code that is no text")
            << 400 << json << QByteArray(R"({"code":42})") << QStringList {} << "42";
        QTest::newRow("array body") << 400 << json << QByteArray(R"(["x"])")
                                    << QStringList { "Received invalid status code: 400" } << "400";
        QTest::newRow("empty body") << 502 << json << QByteArray()
                                    << QStringList { "Received invalid status code: 502" } << "502";
    }

    void bodyRules()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, messages);
        QFETCH(QString, code);

        const HttpError error = responseError(status, contentType, body);
        const Failure failure = toFailure(error);
        QCOMPARE(failure.messages, messages);
        QCOMPARE(failure.code, std::optional<QString>(code));
        // The original error stays attached, and httpError() being set is what tells an HTTP
        // failure from a decoding one.
        QVERIFY(failure.error && failure.error->httpError());
    }

    void kinds_data()
    {
        // The enum travels through the data table as an int and is cast back in kinds().
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("code"); // empty: absent

        QTest::newRow("cancelled") << int(HttpError::Kind::Cancelled)
                                   << "Request to API server was cancelled" << QString(cancelled);
        QTest::newRow("connect time-out")
            << int(HttpError::Kind::ConnectTimeout) << "No internet connection"
            << "";
        QTest::newRow("other") << int(HttpError::Kind::Other) << "Server is not reachable"
                               << "";
        QTest::newRow("receive time-out") << int(HttpError::Kind::ReceiveTimeout)
                                          << "Receive timeout in connection with API server"
                                          << "";
        QTest::newRow("send time-out")
            << int(HttpError::Kind::SendTimeout) << "Send timeout in connection with API server"
            << "";
        // This error has the response kind but carries no response, so there is no status or body
        // to use and the cause becomes the message.
        QTest::newRow("response without a response")
            << int(HttpError::Kind::Response) << "the cause"
            << "";
    }

    void kinds()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(QString, code);
        const Failure failure
            = toFailure(HttpError(HttpError::Kind(kind), QStringLiteral("the cause")));
        QCOMPARE(failure.messages, QList<QString> { message });
        // An empty column means that no code is expected at all, which is different from a code
        // with empty text.
        QCOMPARE(failure.code, code.isEmpty() ? std::nullopt : std::optional<QString>(code));
    }

    void decodingErrorGoesToCrashReporter()
    {
        // The exchange itself succeeds; the empty body then cannot be decoded into a Note, which
        // makes this a decoding error.
        m_server.on("GET", QStringLiteral("/note/"), FixtureResponse::empty(200));
        const auto result = awaitTask(catchFailure(
            m_client->fetch<Note>(m_client->compose(HttpMethod::Get, QStringLiteral("/note/")))));

        QVERIFY(!result);
        QVERIFY(result.error().error && !result.error().error->httpError());
        QVERIFY(result.error().messages.first().startsWith(u"DecodingError(Note"));
        QCOMPARE(result.error().code, std::nullopt);
        QCOMPARE(m_handler.shown.size(), 1);
        // The handler is given the same failure that the caller receives.
        QCOMPARE(m_handler.shown.first(), result.error());

        // Delivered on its own, after the call has returned.
        spinUntil([&] { return m_crashes->isIdle(); });
        // Read only after the crash client has gone idle, because the report is delivered
        // separately from the call.
        const auto reports = crashReports();
        QCOMPARE(reports.size(), 1);
        QVERIFY(reports.first().header("x-sentry-auth").contains("sentry_key=pub"));
        const boost::json::value event = reports.first().json();
        const auto& exception = event.at("exception").at("values").at(0);
        // The type is reported with its namespace, so renaming or moving the class changes what
        // the crash service receives.
        QCOMPARE(exception.at("type").as_string(), "zqv::DecodingError");
        QVERIFY(!exception.at("stacktrace").at("frames").as_array().empty());
    }

    void silentCrashServiceHoldsNothingUp()
    {
        // The service accepts the connection and never answers: the failure is still shown
        // and the call returns at once.
        QList<FixtureReply> held;
        // Keeping the replies in a local list leaves the requests unanswered without ending them,
        // so the delivery can finish only by running into its time-out.
        m_server.onDeferred("POST", QString::fromLatin1(storePath),
            [&](const RecordedRequest&, FixtureReply reply) { held.append(reply); });
        // Kept short because the test waits this time out in full before the client turns idle.
        m_crashes->setDeliveryTimeout(std::chrono::milliseconds(500));
        m_server.on("GET", QStringLiteral("/note/"), FixtureResponse::empty(200));
        const auto result = awaitTask(catchFailure(
            m_client->fetch<Note>(m_client->compose(HttpMethod::Get, QStringLiteral("/note/")))));
        QVERIFY(!result);
        QCOMPARE(m_handler.shown.size(), 1);
        QVERIFY(!m_crashes->isIdle()); // the report is still on its way
        // The server must have read the report before the next case clears its log.
        spinUntil([&] { return !held.isEmpty() && m_crashes->isIdle(); });
        // The deferred handler refers to the local list of replies, so it is replaced before this
        // function returns. This also restores the answer the other tests expect.
        m_server.on("POST", QString::fromLatin1(storePath), FixtureResponse::json(R"({"id":"x"})"));
    }

    // An error answer from the server is shown to the user but does not count as a crash, unlike
    // the undecodable body above.
    void httpErrorIsNotReported()
    {
        m_server.on("GET", QStringLiteral("/gone/"),
            FixtureResponse::json(R"({"detail":"Not found."})", 404));
        const auto result = awaitTask(catchFailure(
            m_client->fetch<Note>(m_client->compose(HttpMethod::Get, QStringLiteral("/gone/")))));
        QVERIFY(!result);
        QCOMPARE(result.error().code, QStringLiteral("404"));
        QCOMPARE(m_handler.shown.size(), 1);
        QVERIFY(crashReports().isEmpty());
    }

    void showing_data()
    {
        QTest::addColumn<int>("status"); // 0: cancelled by an interceptor
        QTest::addColumn<bool>("handle");
        QTest::addColumn<int>("shown");

        QTest::newRow("500, handle") << 500 << true << 1;
        // Opting out does not silence a server error: compare the next row, where a 400 stays
        // hidden.
        QTest::newRow("500, opted out") << 500 << false << 1;
        QTest::newRow("400, opted out") << 400 << false << 0;
        // A cancelled request shows nothing even when handling is asked for.
        QTest::newRow("cancelled, handle") << 0 << true << 0;
    }

    void showing()
    {
        QFETCH(int, status);
        QFETCH(bool, handle);
        QFETCH(int, shown);

        // Zero is no HTTP status, so 403 is sent in its place. It makes the request fail, which is
        // what brings the interceptor's onError() into play.
        m_server.on("GET", QStringLiteral("/s/"),
            FixtureResponse::text("<html></html>", status ? status : 403, "text/html"));
        if (status == 0)
            m_client->addInterceptor(std::make_shared<CancellingInterceptor>());
        const auto result = awaitTask(catchFailure(
            m_client->fetch<Note>(m_client->compose(HttpMethod::Get, QStringLiteral("/s/"))),
            handle));
        QVERIFY(!result);
        QCOMPARE(m_handler.shown.size(), shown);
        if (status == 0)
            QCOMPARE(result.error().code, cancelled);
        QVERIFY(crashReports().isEmpty());
    }

    void valueSide()
    {
        m_server.on("GET", QStringLiteral("/ok/"), FixtureResponse::json(R"({"drugNote":"n"})"));
        const auto result = awaitTask(catchFailure(
            m_client->fetch<Note>(m_client->compose(HttpMethod::Get, QStringLiteral("/ok/")))));
        QCOMPARE(result.value(), Note { "n" });
        // Asking for void succeeds on the same JSON body, as there is nothing to decode it into.
        const auto nothing = awaitTask(catchFailure(
            m_client->fetch<void>(m_client->compose(HttpMethod::Get, QStringLiteral("/ok/")))));
        QVERIFY(nothing.has_value());
        QVERIFY(m_handler.shown.isEmpty());
    }

    void badRequestMessage_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("responseType");
        QTest::addColumn<QString>("text");

        // Each message ends in a line break, the last one included, so two keys with one entry
        // each give two full lines.
        QTest::newRow("two keys, text result")
            << QByteArray(R"({"email":["Enter a valid email address."],"password":["Too short."]})")
            << int(ResponseType::Plain) << "Enter a valid email address.\nToo short.\n";
        QTest::newRow("JSON result")
            << QByteArray(R"({"a":["x","y"]})") << int(ResponseType::Json) << "x\ny\n";
        QTest::newRow("detail text kept")
            << QByteArray(R"({"detail":"Nope"})") << int(ResponseType::Plain) << "Nope\n";
        // bodyRules() expects a general status message for this body when read as JSON, whereas
        // the text here stays empty. Callers can thus tell that the server gave no usable
        // explanation.
        QTest::newRow("not an object") << QByteArray(R"(["x"])") << int(ResponseType::Plain) << "";
        QTest::newRow("not JSON") << QByteArray("<html>") << int(ResponseType::Plain) << "";
    }

    void badRequestMessage()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, responseType);
        QFETCH(QString, text);
        // Status and content type are the same for all rows; what varies is the body and the form
        // in which it is held.
        const HttpError error
            = responseError(400, "application/json", body, ResponseType(responseType));
        QCOMPARE(GetBadRequestMessage(toFailure(error)), text);
    }

    // Neither failure has a response body: the first carries no HTTP error at all, the second one
    // without a response. Both give an empty text, not the message "x".
    void badRequestMessageOfOtherFailures()
    {
        QCOMPARE(GetBadRequestMessage(Failure::message(QStringLiteral("x"))), QString());
        QCOMPARE(
            GetBadRequestMessage(toFailure(HttpError(HttpError::Kind::Other, QStringLiteral("x")))),
            QString());
    }

    void textForm()
    {
        // The members are filled by position: messages, code, error. An absent error is printed as
        // null.
        const Failure failure { { QStringLiteral("a") }, QStringLiteral("404"), std::nullopt };
        QCOMPARE(textOf(failure), QStringLiteral("Failure(messages: [a], code: 404, error: null)"));
        // The message list gets the general wording, while the cause "refused" survives only in
        // the attached error, where the text form still shows it.
        const Failure made
            = toFailure(HttpError(HttpError::Kind::Other, QStringLiteral("refused")));
        QCOMPARE(textOf(made),
            QStringLiteral("Failure(messages: [Server is not reachable], code: null, "
                           "error: HttpError(kind: other, cause: refused))"));
    }
};

ZQV_GUILESS_TEST_MAIN(FailureTest)
#include "failure_test.moc"
