/*
 * Runs an HttpClient against a local FixtureServer and checks both directions: the bytes that
 * reach the server and the value or exception that comes back. A test registers routes on the
 * server, builds a request with compose(), runs send() or fetch() to its end through awaitTask(),
 * then reads the recorded requests. The server lives for the whole run, while init() empties its
 * record and makes a new client before each test, so request counts start at zero. Two small
 * interceptors exercise the hooks that run before a request and after a failure, and Item and
 * ItemPage serve as declared result types.
 */
#include "core/errors/network_error_extensions.h"
#include "core/network/http_client.h"
#include "core/network/request_error.h"
#include "core/network/shared_call.h"
#include "core/network/url_forming.h"
#include "support/await_task.h"
#include "support/fixture_server.h"
#include "support/query_parameters_metatype.h"
#include "support/test_certificate.h"
#include "support/test_main.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

// Plain record used as a decoding target: {"id":1,"name":"a"} becomes Item { 1, "a" }. The
// defaulted comparison lets a test compare a decoded record, or a list of them, in one step.
struct Item {
    qint64 id = 0;
    QString name;
    bool operator==(const Item&) const = default;
    static constexpr const char* typeName = "Item";
    static const auto& fields()
    {
        // Built on the first call and kept until the program ends, so the returned reference stays
        // valid.
        static const auto table
            = std::tuple { field("id", "id", &Item::id), field("name", "name", &Item::name) };
        return table;
    }
};

// The object on the wire around a page of items. Keys that fields() does not list, such as "next",
// are ignored in decoding, but a listed one has to be there: without "count" decoding fails, and
// the default of 0 does not step in.
struct ItemPageBody {
    QList<Item> results;
    qint64 count = 0;
    bool operator==(const ItemPageBody&) const = default;
    static constexpr const char* typeName = "ItemPage";
    static const auto& fields()
    {
        static const auto table = std::tuple { field("results", "results", &ItemPageBody::results),
            field("count", "count", &ItemPageBody::count) };
        return table;
    }
};

/// A result that decodes itself, as the paged result does.
struct ItemPage {
    ItemPageBody body;
    static ItemPage fromJson(const boost::json::value& v)
    {
        // The qualified name is needed: inside this function a plain fromJson would find the
        // static member being defined, not the library template. The braces fill body with the
        // decoded page.
        return { zqv::fromJson<ItemPageBody>(v) };
    }
};

/// Adds a header to every request (as the sign-in interceptor adds the bearer token).
class HeaderInterceptor : public HttpInterceptor {
public:
    HeaderInterceptor(QByteArray name, QByteArray value)
        : m_name(name)
        , m_value(value)
    {
    }
    QCoro::Task<HttpRequest> onRequest(HttpRequest request) override
    {
        // A header already on the request wins. Callers can therefore override the hook, and a
        // request sent again with a refreshed token keeps that token when it passes through here a
        // second time.
        if (!request.hasHeader(m_name))
            request.setHeader(m_name, m_value);
        co_return request;
    }

private:
    QByteArray m_name;
    QByteArray m_value;
};

/// A token refresh in the way the sign-in state holder does it: one refresh for every
/// request rejected meanwhile, each of them sent again once with the new token.
class RefreshInterceptor : public HttpInterceptor {
public:
    // Keeps a reference only, so the client has to outlive every run of the hook. The refresh and
    // the resend both go through this same client.
    explicit RefreshInterceptor(HttpClient& client)
        : m_client(client)
    {
    }

    // Number of rejections that have reached the refresh so far. A test waits on it to know that
    // all of its calls have been turned down.
    int joined = 0;

    // Returning nullopt leaves the error to the caller, while a returned response takes its place.
    // Only a 403 whose JSON body has the code "token_not_valid", on a request not yet resent,
    // leads to a refresh.
    QCoro::Task<std::optional<HttpResponse>> onError(HttpError error, HttpRequest request) override
    {
        const auto& response = error.response();
        // The order matters: an error without an answer has no status or data to look at, and
        // as_object() may be used only once is_object() has held. A 403 with an HTML body is
        // decoded as text, so it stops here.
        if (!response || response->status != 403 || request.extra.contains("resent")
            || !response->data.is_object())
            co_return std::nullopt;
        // if_contains() gives a null pointer when the key is absent, so the pointer is tested
        // before it is compared. A code that is not a string compares unequal and ends the same
        // way.
        const auto* code = response->data.as_object().if_contains("code");
        if (!code || *code != "token_not_valid")
            co_return std::nullopt;
        // Counted before the wait below, so the number rises while the refresh is still open.
        ++joined;
        // Rejections that arrive while a refresh is running wait for its token instead of starting
        // their own. Three rejected calls thus cause one POST, and each goes on from here with the
        // same token.
        const QString token = co_await m_refresh.join([this]() -> QCoro::Task<QString> {
            const boost::json::value answer = co_await m_client.fetch<boost::json::value>(
                m_client.compose(HttpMethod::Post, QStringLiteral("/api/v1/token/refresh/")));
            // at() and as_string() throw when "access" is absent or is not a string, so a
            // malformed answer fails the refresh instead of producing an empty token.
            co_return QString::fromStdString(std::string(answer.at("access").as_string()));
        });
        // Set without a check, unlike in HeaderInterceptor, because the rejected request may still
        // carry the old token.
        request.setHeader("Authorization", "Bearer " + token.toUtf8());
        // Has to be set before sending. If the second attempt is rejected as well, the hook finds
        // this mark and gives up; without it, a server that rejects every token would keep the
        // cycle going.
        request.extra.insert(QStringLiteral("resent"), true);
        // An error from this second attempt leaves the hook as an exception and becomes the
        // failure of the original call.
        co_return co_await m_client.send(request);
    }

private:
    HttpClient& m_client;
    // Shared by all onError() calls of this interceptor, which is how concurrent rejections meet
    // in one refresh. A separate interceptor would refresh on its own.
    SharedCall<QString> m_refresh;
};

// Turns the expected exception into a value that a test can inspect. Only HttpError is caught;
// another exception type passes through, and a request that succeeds ends in a runtime_error, so
// an unexpected success cannot go unnoticed.
HttpError sendFailing(HttpClient& client, HttpRequest request)
{
    try {
        awaitTask(client.send(std::move(request)));
    } catch (const HttpError& error) {
        // Returned as a copy, since the caught object ends with the handler.
        return error;
    }
    throw std::runtime_error("the request did not fail");
}

// Compact JSON text for comparing values. Text results gain quotes and escapes here, which tells
// the object {"a":1} apart from the string "{\"a\":1}".
QByteArray serialized(const boost::json::value& v)
{
    return QByteArray::fromStdString(boost::json::serialize(v));
}

} // namespace

// Test object whose private slots are run by Qt Test. A slot ending in _data supplies the rows for
// the slot of the same name, and init() runs before each row, not just once per function.
class HttpClientTest : public QObject {
    Q_OBJECT

    FixtureServer m_server;
    // Declared after m_server and so destroyed before it: the client is gone by the time the
    // server goes away.
    std::unique_ptr<HttpClient> m_client;

private Q_SLOTS:
    // Runs once, before the other slots. If the server cannot start, the failed check here keeps
    // Qt Test from running the tests.
    void initTestCase() { QVERIFY(m_server.start()); }

    void init()
    {
        // Many tests expect an exact number of requests or read the first one, so nothing recorded
        // by an earlier row may remain.
        m_server.clearRequests();
        // A new client also drops the interceptors that an earlier test added.
        m_client = std::make_unique<HttpClient>();
        m_client->setBaseUrl(m_server.baseUrl());
    }

    // Each row gives a base path, a path and query parameters, followed by the path and raw query
    // the server has to see. "-" is a marker of its own because an empty query after "?" is not
    // the same as no "?".
    void urlForming_data()
    {
        QTest::addColumn<QString>("basePath");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QList<QueryParameter>>("query");
        QTest::addColumn<QString>("sentPath");
        QTest::addColumn<QByteArray>("sentQuery"); // "-": no "?" at all

        using Q = QList<QueryParameter>;
        // Typed empty optionals. An absent value leaves out its key whatever type it would have
        // had, so the rows mix text, number lists and text lists.
        const std::optional<QString> none;
        const std::optional<QList<qint64>> noIds;
        QTest::newRow("every argument absent: bare path")
            << ""
            << "/api/v1/patients/"
            << Q { { "search", none }, { "diseases", noIds },
                   { "statuses", std::optional<QStringList>() } }
            << "/api/v1/patients/" << QByteArray("-");
        // A list that is present but empty writes nothing, just like an absent one. Empty text
        // behaves differently, as the "search=" row shows.
        QTest::newRow("empty list writes nothing")
            << ""
            << "/api/v1/patients/" << Q { { "statuses", QStringList {} } } << "/api/v1/patients/"
            << QByteArray("-");
        QTest::newRow("list as repeated key, in order")
            << ""
            << "/api/v1/patients/" << Q { { "statuses", QStringList { "Completed", "Analyzing" } } }
            << "/api/v1/patients/" << QByteArray("statuses=Completed&statuses=Analyzing");
        QTest::newRow("absent left out, order kept")
            << ""
            << "/api/v1/patients/"
            << Q { { "search", none }, { "diseases", QList<qint64> { 3, 7 } },
                   { "drugsv2", noIds } }
            << "/api/v1/patients/" << QByteArray("diseases=3&diseases=7");
        // A null QString passed directly counts as present; only an empty optional removes the
        // key.
        QTest::newRow("empty text keeps its key")
            << ""
            << "/api/v1/mobile/patients/4/drugs/" << Q { { "search", QString() } }
            << "/api/v1/mobile/patients/4/drugs/" << QByteArray("search=");
        // Query values use form encoding: a space becomes "+", so a real "+" has to become %2B.
        // The comma is encoded too, which sends "3,7" as the single value 3%2C7, and é is written
        // as its two UTF-8 bytes.
        QTest::newRow("query component encoding")
            << ""
            << "/s/" << Q { { "search", QStringLiteral("a b+c,d/é&=?") }, { "d", "3,7" } } << "/s/"
            << QByteArray("search=a+b%2Bc%2Cd%2F%C3%A9%26%3D%3F&d=3%2C7");
        // The path already has its "?", so the added parameter is joined with "&" and comes after
        // the existing one.
        QTest::newRow("path with a query gets &") << ""
                                                  << "/s/?page=2" << Q { { "page_size", 25 } }
                                                  << "/s/" << QByteArray("page=2&page_size=25");
        // The segment for 5 follows a doubled slash, so "/departments//5/all/" is sent as
        // "/departments/5/all/".
        QTest::newRow("doubled slashes collapsed")
            << "" << QStringLiteral("/api/v1/departments//") + pathSegment(qint64(5)) + "/all/"
            << Q {} << "/api/v1/departments/5/all/" << QByteArray("-");
        QTest::newRow("template with // inside")
            << ""
            << "/api/v1/mobile/drugs//products/" << Q {} << "/api/v1/mobile/drugs/products/"
            << QByteArray("-");
        QTest::newRow("base URL with a path")
            << "/gateway"
            << "/api/v1/x/" << Q {} << "/gateway/api/v1/x/" << QByteArray("-");
        // "." disappears and ".." removes the segment before it: a, ., b, .., c leaves a and c.
        QTest::newRow("dot segments resolved")
            << ""
            << "/api/v1/a/./b/../c/" << Q {} << "/api/v1/a/c/" << QByteArray("-");
        // Inside a path segment the characters :@!$&'()*+,;= stay as they are, while "/", space,
        // "?", "#", "%" and non-ASCII text are encoded. The slash matters most: left alone, it
        // would split the value into two segments.
        QTest::newRow("path parameter as one segment")
            << ""
            << QStringLiteral("/p/") + pathSegment(QStringLiteral("ä/ b?#%:@!$&'()*+,;=")) + "/"
            << Q {} << "/p/%C3%A4%2F%20b%3F%23%25:@!$&'()*+,;=/" << QByteArray("-");
        // Passed as text, since a number would lose the leading zero.
        QTest::newRow("barcode digits unchanged")
            << "" << QStringLiteral("/p/") + pathSegment(QStringLiteral("04006381333931")) + "/"
            << Q {} << "/p/04006381333931/" << QByteArray("-");
        // Only a segment that is exactly one or two dots has a meaning in a path. Three dots, or a
        // dot in front of other characters, are ordinary text.
        QTest::newRow("dots inside a parameter stay") << ""
                                                      << QStringLiteral("/p/")
                + pathSegment(QStringLiteral("...")) + "/" + pathSegment(QStringLiteral(".x"))
                                                      << Q {} << "/p/.../.x" << QByteArray("-");
        // urlForming() puts the server's own base URL in place of {base}. In a full URL the
        // doubled slash survives, unlike in the relative paths above, but query parameters are
        // still added.
        QTest::newRow("full URL path used as it is")
            << ""
            << "{base}/full//x/" << Q { { "a", 1 } } << "/full//x/" << QByteArray("a=1");
    }

    void urlForming()
    {
        QFETCH(QString, basePath);
        QFETCH(QString, path);
        QFETCH(QList<QueryParameter>, query);
        QFETCH(QString, sentPath);
        QFETCH(QByteArray, sentQuery);

        // Has to come before compose(), which reads the base URL.
        m_client->setBaseUrl(m_server.baseUrl() + basePath);
        path.replace(QStringLiteral("{base}"), m_server.baseUrl());
        m_server.on("GET", sentPath, FixtureResponse::json("{}"));
        awaitTask(m_client->send(m_client->compose(HttpMethod::Get, path, query)));

        // Checked before first() is used, which needs a non-empty list. It also shows that the
        // call caused a single request.
        QCOMPARE(m_server.requests().size(), 1);
        const RecordedRequest& sent = m_server.requests().first();
        QCOMPARE(sent.path, sentPath);
        QCOMPARE(sent.hasQuery, sentQuery != "-");
        if (sentQuery != "-")
            QCOMPARE(sent.rawQuery, sentQuery);
    }

    // Values that would make the path point somewhere else. Empty text would turn /products//note/
    // into /products/note/, and ".." would turn it into /api/v1/note/. The percent-encoded
    // spellings of a dot count as dots too, in upper or lower case and when only half of the pair
    // is encoded.
    void parameterNamingAnotherEndpointFailsBeforeSending_data()
    {
        QTest::addColumn<QString>("upc");
        QTest::newRow("empty") << "";
        QTest::newRow("dot") << ".";
        QTest::newRow("dot dot") << "..";
        QTest::newRow("encoded dot") << "%2e";
        QTest::newRow("encoded dot dot") << "%2E%2e";
        QTest::newRow("half-encoded dot dot") << ".%2E";
    }

    void parameterNamingAnotherEndpointFailsBeforeSending()
    {
        QFETCH(QString, upc);
        // A coroutine, so that an exception thrown while the path is being built comes out of the
        // awaited task, as it would for a caller written the same way. It is kept in a named
        // variable because its captures have to live until the task has finished.
        auto call = [this](QString value) -> QCoro::Task<Item> {
            co_return co_await m_client->fetch<Item>(m_client->compose(HttpMethod::Get,
                QStringLiteral("/api/v1/products/") + pathSegment(value) + "/note/"));
        };
        QVERIFY_THROWS_EXCEPTION(RequestError, awaitTask(call(upc)));
        // The refusal has to come before any network traffic, not from the server's answer.
        QVERIFY(m_server.requests().isEmpty());
    }

    // Pairs a declared body with the bytes expected on the wire. "-" means that the call declares
    // no body, which is sent as nothing for GET but as an empty object for POST and DELETE.
    void bodies_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<QByteArray>("body"); // JSON text, "-" for none declared
        QTest::addColumn<QByteArray>("sent");

        QTest::newRow("GET sends no body")
            << int(HttpMethod::Get) << QByteArray("-") << QByteArray();
        QTest::newRow("DELETE without body sends {}")
            << int(HttpMethod::Delete) << QByteArray("-") << QByteArray("{}");
        QTest::newRow("POST without body sends {}")
            << int(HttpMethod::Post) << QByteArray("-") << QByteArray("{}");
        QTest::newRow("PUT named fields")
            << int(HttpMethod::Put) << QByteArray(R"({"drugNote":""})")
            << QByteArray(R"({"drugNote":""})");
        QTest::newRow("POST a whole list")
            << int(HttpMethod::Post) << QByteArray(R"([1,"é"])") << QByteArray("[1,\"\xc3\xa9\"]");
    }

    void bodies()
    {
        QFETCH(int, method);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, sent);

        const QByteArray verb = methodName(HttpMethod(method));
        m_server.on(verb, QStringLiteral("/b/"), FixtureResponse::json("{}"));
        // NoBody stays in place for the "-" rows; the others replace it with the parsed JSON
        // value.
        HttpBody declared = NoBody {};
        if (body != "-")
            declared = boost::json::parse(body.toStdString());
        awaitTask(m_client->send(
            m_client->compose(HttpMethod(method), QStringLiteral("/b/"), {}, declared)));

        QCOMPARE(m_server.requests().size(), 1);
        const RecordedRequest& request = m_server.requests().first();
        QCOMPARE(request.method, verb);
        QCOMPARE(request.body, sent);
        // Expected in every row, including the GET that has no body.
        QCOMPARE(request.header("content-type"), QByteArray("application/json"));
    }

    // Which answers are parsed as JSON and which stay text. The expected value is written as
    // serialized() returns it, so text that was left alone shows up in quotes with its inner
    // quotes escaped.
    void decodingByContentType_data()
    {
        QTest::addColumn<QByteArray>("contentType"); // empty: no header
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("data");

        const QByteArray object = R"({"a":1})";
        QTest::newRow("application/json") << QByteArray("application/json") << object << object;
        QTest::newRow("parameters ignored")
            << QByteArray("application/json; charset=utf-8") << object << object;
        QTest::newRow("text/json") << QByteArray("text/json") << object << object;
        QTest::newRow("+json suffix") << QByteArray("application/problem+json") << object << object;
        QTest::newRow("case ignored") << QByteArray("Application/JSON") << object << object;
        // The same bytes as in the rows above, but the type does not announce JSON, so the result
        // is a string of seven characters and not an object.
        QTest::newRow("plain text stays text")
            << QByteArray("text/plain") << object << QByteArray("\"{\\\"a\\\":1}\"");
        QTest::newRow("HTML stays text")
            << QByteArray("text/html") << QByteArray("<p>x</p>") << QByteArray(R"("<p>x</p>")");
        QTest::newRow("no content type")
            << QByteArray() << object << QByteArray("\"{\\\"a\\\":1}\"");
        // An empty body is no valid JSON, yet it does not fail here. It becomes empty text, and a
        // failure arises only when a record or list is asked for.
        QTest::newRow("empty JSON body is empty text")
            << QByteArray("application/json") << QByteArray() << QByteArray(R"("")");
        // Broken JSON is kept as received, so the caller can still see what the server sent.
        QTest::newRow("malformed JSON stays text")
            << QByteArray("application/json") << QByteArray(R"({"a":)")
            << QByteArray("\"{\\\"a\\\":\"");
        // The byte 0xff cannot occur in UTF-8. It is replaced by U+FFFD, whose UTF-8 bytes are ef
        // bf bd.
        QTest::newRow("malformed UTF-8 replaced")
            << QByteArray("text/plain") << QByteArray("a\xff") << QByteArray("\"a\xef\xbf\xbd\"");
        QTest::newRow("JSON string")
            << QByteArray("application/json") << QByteArray(R"("x")") << QByteArray(R"("x")");
    }

    void decodingByContentType()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, data);

        FixtureResponse answer { 200, {}, body };
        // Left out for the row with an empty type, so that the answer has no such header instead
        // of an empty one.
        if (!contentType.isEmpty())
            answer.headers.append({ "Content-Type", contentType });
        m_server.on("GET", QStringLiteral("/c/"), answer);
        // Asking for the raw value skips decoding into a declared type, so only the choice between
        // JSON and text is tested.
        const auto raw = awaitTask(m_client->fetch<boost::json::value>(
            m_client->compose(HttpMethod::Get, QStringLiteral("/c/"))));
        QCOMPARE(serialized(raw), data);
    }

    // One route for each kind of declared result: record, list of records, list of numbers,
    // self-decoding page, text, raw value and nothing.
    void declaredResults()
    {
        m_server.on(
            "GET", QStringLiteral("/item/"), FixtureResponse::json(R"({"id":1,"name":"a"})"));
        m_server.on("GET", QStringLiteral("/items/"),
            FixtureResponse::json(R"([{"id":1,"name":"a"},{"id":2,"name":"b"}])"));
        m_server.on("GET", QStringLiteral("/ids/"), FixtureResponse::json("[3,1,2]"));
        // "next" is not among the fields of ItemPageBody and has to be skipped without an error.
        // The keys also come in another order than the members.
        m_server.on("GET", QStringLiteral("/page/"),
            FixtureResponse::json(R"({"count":9,"next":null,"results":[{"id":1,"name":"a"}]})"));
        // The odd spacing and the final newline would be lost if the text were parsed and written
        // out again, so they show that it is passed on unchanged.
        const QByteArray spaced = "{ \"a\" : [1, 2] }\n";
        m_server.on("GET", QStringLiteral("/text/"), FixtureResponse::json(spaced));
        m_server.on("DELETE", QStringLiteral("/raw/"), FixtureResponse::empty(204));
        m_server.on("PUT", QStringLiteral("/nothing/"), FixtureResponse::text("not json at all"));

        const auto get = [this](const char* path) {
            return m_client->compose(HttpMethod::Get, QString::fromLatin1(path));
        };
        // The extra parentheses are needed because the macro would otherwise split its arguments
        // at the comma inside the braces.
        QCOMPARE(awaitTask(m_client->fetch<Item>(get("/item/"))), (Item { 1, "a" }));
        QCOMPARE(awaitTask(m_client->fetch<QList<Item>>(get("/items/"))),
            (QList<Item> { { 1, "a" }, { 2, "b" } }));
        QCOMPARE(
            awaitTask(m_client->fetch<QList<qint64>>(get("/ids/"))), (QList<qint64> { 3, 1, 2 }));
        QCOMPARE(awaitTask(m_client->fetch<ItemPage>(get("/page/"))).body,
            (ItemPageBody { { { 1, "a" } }, 9 }));
        // A text result is the body as received, even when it is JSON.
        QCOMPARE(awaitTask(m_client->fetch<QString>(get("/text/"))), QString::fromUtf8(spaced));
        // A raw result of an empty answer is the empty text, not a failure.
        const auto raw = awaitTask(m_client->fetch<boost::json::value>(
            m_client->compose(HttpMethod::Delete, QStringLiteral("/raw/"))));
        QVERIFY(raw.is_string() && raw.as_string().empty());
        // Passes by not throwing: with a void result the body is not decoded, so it may be
        // anything.
        awaitTask(
            m_client->fetch<void>(m_client->compose(HttpMethod::Put, QStringLiteral("/nothing/"))));
    }

    // Answers with status 200 whose body does not fit the declared result. The first column picks
    // the type in the test below.
    void shapeMismatchIsDecodingError_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");

        QTest::newRow("record, empty body")
            << "record" << QByteArray("application/json") << QByteArray();
        QTest::newRow("record, JSON null")
            << "record" << QByteArray("application/json") << QByteArray("null");
        QTest::newRow("record, array")
            << "record" << QByteArray("application/json") << QByteArray("[]");
        // The same body would decode as application/json. Sent as plain text it remains a string,
        // and a record is not read out of a string.
        QTest::newRow("record, body left as text")
            << "record" << QByteArray("text/plain") << QByteArray(R"({"id":1,"name":"a"})");
        // No conversion between types: the text "1" is not accepted for a number.
        QTest::newRow("record, field of wrong type")
            << "record" << QByteArray("application/json") << QByteArray(R"({"id":"1","name":"a"})");
        QTest::newRow("list, object")
            << "list" << QByteArray("application/json") << QByteArray("{}");
        // One bad element fails the whole list; the good first element is not returned alone.
        QTest::newRow("list, element not an object")
            << "list" << QByteArray("application/json") << QByteArray(R"([{"id":1,"name":"a"},2])");
        // 1.5 is refused, not cut down to 1.
        QTest::newRow("ids, fraction")
            << "ids" << QByteArray("application/json") << QByteArray("[1,1.5]");
        QTest::newRow("page, count missing")
            << "page" << QByteArray("application/json") << QByteArray(R"({"results":[]})");
    }

    void shapeMismatchIsDecodingError()
    {
        QFETCH(QString, result);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);

        m_server.on(
            "GET", QStringLiteral("/shape/"), FixtureResponse::text(body, 200, contentType));
        const HttpRequest request = m_client->compose(HttpMethod::Get, QStringLiteral("/shape/"));
        // The result type is a template argument and has to be fixed at compile time, hence one
        // branch per name. The last branch takes every other name, so a new kind of row needs its
        // own branch before it.
        if (result == u"record")
            QVERIFY_THROWS_EXCEPTION(DecodingError, awaitTask(m_client->fetch<Item>(request)));
        else if (result == u"list")
            QVERIFY_THROWS_EXCEPTION(
                DecodingError, awaitTask(m_client->fetch<QList<Item>>(request)));
        else if (result == u"ids")
            QVERIFY_THROWS_EXCEPTION(
                DecodingError, awaitTask(m_client->fetch<QList<qint64>>(request)));
        else
            QVERIFY_THROWS_EXCEPTION(DecodingError, awaitTask(m_client->fetch<ItemPage>(request)));
    }

    // A failing status still gives access to the answer: its body is decoded by the same content
    // type rules as a successful one, so the caller can read field errors from it.
    void failingStatusKeepsDecodedBody()
    {
        m_server.on("POST", QStringLiteral("/form/"),
            FixtureResponse::json(R"({"email":["Taken."]})", 400));
        m_server.on("GET", QStringLiteral("/html/"),
            FixtureResponse::text("<h1>Oops</h1>", 500, "text/html"));
        m_server.on("GET", QStringLiteral("/info/"), FixtureResponse::empty(101 + 203)); // 304

        HttpError bad
            = sendFailing(*m_client, m_client->compose(HttpMethod::Post, QStringLiteral("/form/")));
        QCOMPARE(bad.kind(), HttpError::Kind::Response);
        // Tested before the pointer-like access below, because a failed QVERIFY leaves the
        // function.
        QVERIFY(bad.response());
        QCOMPARE(bad.response()->status, 400);
        QCOMPARE(serialized(bad.response()->data), QByteArray(R"({"email":["Taken."]})"));

        HttpError html
            = sendFailing(*m_client, m_client->compose(HttpMethod::Get, QStringLiteral("/html/")));
        QCOMPARE(html.response()->status, 500);
        QCOMPARE(serialized(html.response()->data), QByteArray(R"("<h1>Oops</h1>")"));

        HttpError notModified
            = sendFailing(*m_client, m_client->compose(HttpMethod::Get, QStringLiteral("/info/")));
        // A 304 is neither a success nor a redirect to follow, so it is reported as a failing
        // answer with its status.
        QCOMPARE(notModified.kind(), HttpError::Kind::Response);
        QCOMPARE(notModified.response()->status, 304);
    }

    // Sends twice with the same client. The first answer sets a cookie for every path, so a client
    // that stored cookies would return it with the second request.
    void cookiesAreNotKept()
    {
        FixtureResponse withCookie = FixtureResponse::json("{}");
        withCookie.headers.append(
            qMakePair(QByteArray("Set-Cookie"), QByteArray("sessionid=abc; Path=/")));
        m_server.on("GET", QStringLiteral("/cookie/"), withCookie);
        awaitTask(m_client->send(m_client->compose(HttpMethod::Get, QStringLiteral("/cookie/"))));
        awaitTask(m_client->send(m_client->compose(HttpMethod::Get, QStringLiteral("/cookie/"))));
        QVERIFY(!m_server.requests().last().hasHeader("cookie"));
    }

    // compose() fixes the full address. The request composed first still goes to the first server
    // after the base URL has changed, and only the one composed afterwards goes to the other,
    // which leaves one request on each.
    void baseUrlIsReadWhenComposed()
    {
        FixtureServer other;
        QVERIFY(other.start());
        other.on("GET", QStringLiteral("/x/"), FixtureResponse::json("{}"));
        m_server.on("GET", QStringLiteral("/x/"), FixtureResponse::json("{}"));

        const HttpRequest composed = m_client->compose(HttpMethod::Get, QStringLiteral("/x/"));
        m_client->setBaseUrl(other.baseUrl());
        awaitTask(m_client->send(composed));
        awaitTask(m_client->send(m_client->compose(HttpMethod::Get, QStringLiteral("/x/"))));

        QCOMPARE(m_server.requests().size(), 1);
        QCOMPARE(other.requests().size(), 1);
    }

    // The two upper rows lie on either side of the limit: five redirects are followed, a sixth is
    // not.
    void redirects_data()
    {
        QTest::addColumn<int>("hops");
        QTest::addColumn<bool>("followed");
        QTest::newRow("one") << 1 << true;
        QTest::newRow("five in a row") << 5 << true;
        QTest::newRow("six in a row") << 6 << false;
    }

    void redirects()
    {
        QFETCH(int, hops);
        QFETCH(bool, followed);

        m_server.on("GET", QStringLiteral("/hop/*"), [](const RecordedRequest& request) {
            // Section 2 of "/hop/3" is "3", because the text before the first slash counts as
            // section 0. Each answer redirects to the next lower number, so /hop/3 leads through 2
            // and 1 to 0, which returns the item.
            const int left = request.path.section(u'/', 2, 2).toInt();
            if (left == 0)
                return FixtureResponse::json(R"({"id":1,"name":"end"})");
            return FixtureResponse::redirect("/hop/" + QByteArray::number(left - 1), 302);
        });
        const HttpRequest request
            = m_client->compose(HttpMethod::Get, QStringLiteral("/hop/%1").arg(hops));
        if (followed) {
            QCOMPARE(awaitTask(m_client->fetch<Item>(request)).name, QStringLiteral("end"));
            // One request for each redirect and one for the final answer.
            QCOMPARE(m_server.requests().size(), hops + 1);
        } else {
            const HttpError error = sendFailing(*m_client, request);
            // Too many redirects are not reported as a failing answer, although the last thing
            // received was a 302.
            QCOMPARE(error.kind(), HttpError::Kind::Other);
            // The first request plus the redirects that were followed. The next redirect is
            // received but no longer requested.
            QCOMPARE(m_server.requests().size(), HttpClient::maxRedirects + 1);
        }
    }

    // A 303 turns the POST into a GET without a body, while a 307 repeats the method and the body
    // unchanged. /done/ answers both methods, so the recorded request alone shows which one was
    // used.
    void redirectMethodRules()
    {
        m_server.on(
            "POST", QStringLiteral("/see-other/"), FixtureResponse::redirect("/done/", 303));
        m_server.on(
            "POST", QStringLiteral("/temporary/"), FixtureResponse::redirect("/done/", 307));
        m_server.on("GET", QStringLiteral("/done/"), FixtureResponse::json("{}"));
        m_server.on("POST", QStringLiteral("/done/"), FixtureResponse::json("{}"));
        const auto body = boost::json::parse(R"({"k":1})");

        awaitTask(m_client->send(
            m_client->compose(HttpMethod::Post, QStringLiteral("/see-other/"), {}, body)));
        awaitTask(m_client->send(
            m_client->compose(HttpMethod::Post, QStringLiteral("/temporary/"), {}, body)));

        // Recorded in the order of arrival: index 0 comes from the 303 and index 1 from the 307,
        // because each call is awaited before the next begins.
        const auto done = m_server.requestsTo(QStringLiteral("/done/"));
        QCOMPARE(done.size(), 2);
        QCOMPARE(done[0].method, QByteArray("GET"));
        QCOMPARE(done[0].body, QByteArray());
        QCOMPARE(done[1].method, QByteArray("POST"));
        QCOMPARE(done[1].body, QByteArray(R"({"k":1})"));
    }

    void redirectToAnotherOriginRefused()
    {
        FixtureServer other;
        QVERIFY(other.start());
        other.on("GET", QStringLiteral("/steal/"), FixtureResponse::json("{}"));
        m_server.on("GET", QStringLiteral("/away/"),
            FixtureResponse::redirect((other.baseUrl() + "/steal/").toUtf8(), 302));
        // Gives the request a token, so that following the redirect would be a chance to hand it
        // to the other server.
        m_client->addInterceptor(
            std::make_shared<HeaderInterceptor>("Authorization", "Bearer secret"));

        const HttpError error
            = sendFailing(*m_client, m_client->compose(HttpMethod::Get, QStringLiteral("/away/")));
        QCOMPARE(error.kind(), HttpError::Kind::Other);
        // The call has to fail before the second server is contacted at all; leaving out the
        // header alone would not pass.
        QVERIFY(other.requests().isEmpty());
    }

    // HeaderInterceptor does not look at the address, so a header absent at the other server shows
    // the client's own rule: the token goes only to the origin of the current base URL.
    void bearerOnlyToApiOrigin()
    {
        FixtureServer other;
        QVERIFY(other.start());
        other.on("GET", QStringLiteral("/elsewhere/"), FixtureResponse::json("{}"));
        m_server.on("GET", QStringLiteral("/mine/"), FixtureResponse::json("{}"));
        m_client->addInterceptor(
            std::make_shared<HeaderInterceptor>("Authorization", "Bearer secret"));

        awaitTask(m_client->send(m_client->compose(HttpMethod::Get, QStringLiteral("/mine/"))));
        awaitTask(m_client->send(
            m_client->compose(HttpMethod::Get, other.baseUrl() + QStringLiteral("/elsewhere/"))));
        // Another port of the same host is another origin too; so is a request composed
        // before the environment changed away from that host.
        QCOMPARE(m_server.requests().first().header("authorization"), QByteArray("Bearer secret"));
        QVERIFY(!other.requests().first().hasHeader("authorization"));

        // Composed while m_server is still the API origin and sent after it has stopped being so.
        // The request still reaches m_server, but the origin is judged at sending, so it arrives
        // without the token.
        const HttpRequest old = m_client->compose(HttpMethod::Get, QStringLiteral("/mine/"));
        m_client->setBaseUrl(other.baseUrl());
        awaitTask(m_client->send(old));
        QVERIFY(!m_server.requests().last().hasHeader("authorization"));
    }

    // The server presents a self-signed certificate that the client has not been told to accept.
    // The connection has to fail before the request is transmitted, which the empty record at the
    // end confirms.
    void untrustedCertificateRefused()
    {
        FixtureServer tls;
        QVERIFY(tls.startTls(selfSignedCertificate(), selfSignedKey()));
        tls.on("GET", QStringLiteral("/x/"), FixtureResponse::json("{}"));
        m_client->setBaseUrl(tls.baseUrl());

        const HttpError error
            = sendFailing(*m_client, m_client->compose(HttpMethod::Get, QStringLiteral("/x/")));
        QCOMPARE(error.kind(), HttpError::Kind::Other);
        // The user sees the same message as for a server that cannot be reached; certificate
        // details do not appear in it.
        QCOMPARE(toFailure(error).messages,
            QList<QString> { QStringLiteral("Server is not reachable") });
        QVERIFY(tls.requests().isEmpty());
    }

    void connectionRefusedIsOther()
    {
        // Started and destroyed again to get an address on which nothing listens any more. The URL
        // has to be read before the reset.
        auto closed = std::make_unique<FixtureServer>();
        QVERIFY(closed->start());
        const QString url = closed->baseUrl();
        closed.reset();
        m_client->setBaseUrl(url);
        const HttpError error
            = sendFailing(*m_client, m_client->compose(HttpMethod::Get, QStringLiteral("/x/")));
        QCOMPARE(error.kind(), HttpError::Kind::Other);
    }

    // Connections that end after the request was read but before an answer. HTTP transports may
    // repeat a request by themselves in that case, above all on a reused connection, and a
    // repeated POST could take effect twice.
    void requestReachesTheServerAtMostOnce_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<QByteArray>("body"); // JSON text, "-" for none declared, "file" an upload
        QTest::addColumn<bool>("reused"); // the connection answered a request before
        QTest::addColumn<bool>("reset"); // reset instead of closed

        QTest::newRow("sign-in POST, reused connection closed")
            << int(HttpMethod::Post) << QByteArray(R"({"email":"a"})") << true << false;
        QTest::newRow("POST, reused connection reset")
            << int(HttpMethod::Post) << QByteArray(R"({"email":"a"})") << true << true;
        QTest::newRow("POST, new connection closed")
            << int(HttpMethod::Post) << QByteArray(R"({"email":"a"})") << false << false;
        QTest::newRow("GET, reused connection closed")
            << int(HttpMethod::Get) << QByteArray("-") << true << false;
        QTest::newRow("DELETE, new connection closed")
            << int(HttpMethod::Delete) << QByteArray("-") << false << false;
        QTest::newRow("upload, reused connection closed")
            << int(HttpMethod::Post) << QByteArray("file") << true << false;
    }

    void requestReachesTheServerAtMostOnce()
    {
        QFETCH(int, method);
        QFETCH(QByteArray, body);
        QFETCH(bool, reused);
        QFETCH(bool, reset);

        const QByteArray verb = methodName(HttpMethod(method));
        m_server.on("GET", QStringLiteral("/warm/"), FixtureResponse::json("{}"));
        // Reads the request, then ends the connection without an answer.
        m_server.onDeferred(verb, QStringLiteral("/once/"),
            [reset](const RecordedRequest&, FixtureReply reply) { reply.dropConnection(reset); });
        // Leaves an idle connection open on the client, which the next request can take over.
        if (reused)
            awaitTask(m_client->send(m_client->compose(HttpMethod::Get, QStringLiteral("/warm/"))));

        // Has to outlive the sending: the upload is read from disk when the request is sent, and
        // the directory is deleted with this object.
        QTemporaryDir dir;
        HttpBody declared = NoBody {};
        if (body == "file") {
            // Local to this block, so the file is closed and its content written out before the
            // request is sent.
            QFile file(dir.filePath("photo.jpg"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("jpeg");
            declared = MultipartFile { "file", file.fileName() };
        } else if (body != "-") {
            declared = boost::json::parse(body.toStdString());
        }
        const HttpError error = sendFailing(*m_client,
            m_client->compose(HttpMethod(method), QStringLiteral("/once/"), {}, declared));
        QCOMPARE(error.kind(), HttpError::Kind::Other);
        QCOMPARE(toFailure(error).messages,
            QList<QString> { QStringLiteral("Server is not reachable") });
        // The call fails only after the transport has given up, so a resend would be here.
        QCOMPARE(m_server.requestsTo(QStringLiteral("/once/")).size(), 1);

        // The client stays usable.
        awaitTask(m_client->send(m_client->compose(HttpMethod::Get, QStringLiteral("/warm/"))));
    }

    // Files whose names and contents are awkward inside a multipart body. The first content is not
    // valid UTF-8 and has to arrive byte for byte.
    void multipartUpload_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("sentName");

        QTest::newRow("plain name")
            << "photo.jpg" << QByteArray("\xff\xd8jpeg") << QByteArray("photo.jpg");
        // A raw quote would end the filename value and a raw line break would end the header line,
        // so they are sent as %22, %0D and %0A. The file is really created under this name, which
        // needs a file system that allows it.
        QTest::newRow("quote, CR and LF escaped") << "my \"best\"\r\nphoto.jpg" << QByteArray("x")
                                                  << QByteArray("my %22best%22%0D%0Aphoto.jpg");
        QTest::newRow("empty file") << "empty.png" << QByteArray() << QByteArray("empty.png");
    }

    void multipartUpload()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, sentName);

        QTemporaryDir dir;
        QFile file(dir.filePath(fileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closing writes out buffered data. Without it the client could read a file that is still
        // empty.
        file.close();
        m_server.on("POST", QStringLiteral("/images/"),
            FixtureResponse::json(R"({"id":5,"name":"p"})", 201));

        // The answer has status 201, so success is not limited to 200.
        const Item created = awaitTask(m_client->fetch<Item>(m_client->compose(HttpMethod::Post,
            QStringLiteral("/images/"), {}, MultipartFile { "file", file.fileName() })));
        QCOMPARE(created.id, 5);

        const RecordedRequest& sent = m_server.requests().first();
        const QByteArray type = sent.header("content-type");
        QVERIFY2(type.startsWith("multipart/form-data; boundary="), type);
        // The boundary follows "boundary=" as it is, unquoted.
        const QByteArray boundary = type.mid(type.indexOf('=') + 1);
        QVERIFY2(!boundary.isEmpty() && !boundary.contains('"'), type);
        // The length is announced in advance and has to match the body exactly.
        QCOMPARE(sent.header("content-length"), QByteArray::number(sent.body.size()));
        // The whole body, byte for byte: opening boundary, two part headers, blank line, content,
        // closing boundary. For the empty file the blank line is followed directly by the line
        // break that belongs to the closing boundary.
        const QByteArray expectedPart = "--" + boundary
            + "\r\n"
              "Content-Disposition: form-data; name=\"file\"; filename=\""
            + sentName
            + "\"\r\n"
              "Content-Type: application/octet-stream\r\n\r\n"
            + content + "\r\n--" + boundary + "--\r\n";
        QCOMPARE(sent.body, expectedPart);
    }

    // The limit is inclusive: maxAnswerBytes is still read, one byte more is refused. The size
    // rule also comes before the status, so an oversized 500 is not reported as a failing answer.
    void answersAboveTheLimitAreRefused_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<bool>("read");
        QTest::newRow("at the limit") << 200 << qsizetype(maxAnswerBytes) << true;
        QTest::newRow("one byte above") << 200 << qsizetype(maxAnswerBytes + 1) << false;
        QTest::newRow("failing answer above") << 500 << qsizetype(maxAnswerBytes + 1) << false;
    }

    void answersAboveTheLimitAreRefused()
    {
        QFETCH(int, status);
        QFETCH(qsizetype, size);
        QFETCH(bool, read);
        m_server.on("GET", QStringLiteral("/big/"),
            FixtureResponse::text(QByteArray(size, 'x'), status, "text/plain"));
        const HttpRequest request = m_client->compose(HttpMethod::Get, QStringLiteral("/big/"));
        if (read) {
            QCOMPARE(awaitTask(m_client->fetch<QString>(request)).size(), size);
            return;
        }
        const HttpError error = sendFailing(*m_client, request);
        QCOMPARE(error.kind(), HttpError::Kind::Other);
        // No part of the answer is passed on, not even its status, so code that handles the error
        // cannot rely on a response being there.
        QVERIFY(!error.response());
        QCOMPARE(toFailure(error).messages,
            QList<QString> { QStringLiteral("Server is not reachable") });
    }

    // The directory exists but the file does not. compose() only notes the path and succeeds; the
    // file is opened in send(), which throws RequestError before anything goes out.
    void unreadableUploadFailsBeforeSending()
    {
        QTemporaryDir dir;
        const HttpRequest request = m_client->compose(HttpMethod::Post, QStringLiteral("/images/"),
            {}, MultipartFile { "file", dir.filePath("missing.jpg") });
        QVERIFY_THROWS_EXCEPTION(RequestError, awaitTask(m_client->send(request)));
        QVERIFY(m_server.requests().isEmpty());
    }

    // A header given by the caller takes precedence over the one the hook would add.
    void requestHookAddsHeadersAndKeepsCallers()
    {
        m_server.on("GET", QStringLiteral("/h/"), FixtureResponse::json("{}"));
        m_client->addInterceptor(
            std::make_shared<HeaderInterceptor>("Authorization", "Bearer hook"));

        awaitTask(m_client->send(m_client->compose(HttpMethod::Get, QStringLiteral("/h/"))));
        // A header whose value is an empty optional is left out altogether, like an absent query
        // parameter.
        awaitTask(
            m_client->send(m_client->compose(HttpMethod::Get, QStringLiteral("/h/"), {}, NoBody {},
                { { "Authorization", QStringLiteral("Bearer caller") },
                    { "X-Absent", std::nullopt } })));
        QCOMPARE(m_server.requests()[0].header("authorization"), QByteArray("Bearer hook"));
        QCOMPARE(m_server.requests()[1].header("authorization"), QByteArray("Bearer caller"));
        QVERIFY(!m_server.requests()[1].hasHeader("x-absent"));
    }

    // Three calls are rejected with the old token while one refresh is held open. All of them have
    // to wait for it, be sent again with the new token and still receive their own answers.
    void errorHookResendsOnceForAllRejected()
    {
        // Judges a request by its token alone and returns the path as the name, so each result can
        // be matched to the call that asked for it.
        const auto protectedAnswer = [](const RecordedRequest& request) {
            if (request.header("authorization") == "Bearer new")
                return FixtureResponse::json(
                    "{\"id\":1,\"name\":\"" + request.path.toUtf8() + "\"}");
            return FixtureResponse::json(R"({"code":"token_not_valid","detail":"expired"})", 403);
        };
        m_server.on("GET", QStringLiteral("/p/*"), protectedAnswer);
        // Keeps the refresh unanswered. If it were answered at once, it could finish before the
        // third rejection arrived, and a second refresh would begin.
        QList<FixtureReply> heldRefreshes;
        m_server.onDeferred("POST", QStringLiteral("/api/v1/token/refresh/"),
            [&](const RecordedRequest&, FixtureReply reply) { heldRefreshes.append(reply); });
        // Kept in a variable as well as handed to the client, because the test reads its counter.
        auto refresher = std::make_shared<RefreshInterceptor>(*m_client);
        m_client->addInterceptor(
            std::make_shared<HeaderInterceptor>("Authorization", "Bearer old"));
        m_client->addInterceptor(refresher);

        // A QCoro::Task starts running when it is created, so filling the vector puts all three
        // requests on their way. Awaiting each one inside the loop would run them one after
        // another and never share a refresh.
        std::vector<QCoro::Task<Item>> calls;
        for (const char* path : { "/p/1", "/p/2", "/p/3" })
            calls.push_back(m_client->fetch<Item>(
                m_client->compose(HttpMethod::Get, QString::fromLatin1(path))));
        // Answer the refresh only once all three rejections wait for it.
        spinUntil([&] { return refresher->joined == 3 && !heldRefreshes.isEmpty(); });
        QCOMPARE(heldRefreshes.size(), 1);
        heldRefreshes.first().send(FixtureResponse::json(R"({"access":"new"})"));

        QStringList answered;
        // A task can be moved but not copied, so it is handed over to awaitTask().
        for (auto& call : calls)
            answered.append(awaitTask(std::move(call)).name);
        QCOMPARE(answered, (QStringList { "/p/1", "/p/2", "/p/3" }));
        QCOMPARE(m_server.requestsTo(QStringLiteral("/api/v1/token/refresh/")).size(), 1);
        for (const char* path : { "/p/1", "/p/2", "/p/3" }) {
            const auto sent = m_server.requestsTo(QString::fromLatin1(path));
            // The rejected attempt and one resend, with no further repeat.
            QCOMPARE(sent.size(), 2);
            QCOMPARE(sent[1].header("authorization"), QByteArray("Bearer new"));
        }
    }

    // The refresh succeeds but the server keeps answering 403. The first rejection leads to a
    // refresh and a resend, and the second finds the "resent" mark and is passed on, so the count
    // stays at two requests and one refresh.
    void resentRequestFailingFailsTheCall()
    {
        m_server.on("GET", QStringLiteral("/always/"),
            FixtureResponse::json(R"({"code":"token_not_valid"})", 403));
        m_server.on("POST", QStringLiteral("/api/v1/token/refresh/"),
            FixtureResponse::json(R"({"access":"new"})"));
        m_client->addInterceptor(std::make_shared<RefreshInterceptor>(*m_client));

        const HttpError error = sendFailing(
            *m_client, m_client->compose(HttpMethod::Get, QStringLiteral("/always/")));
        QCOMPARE(error.response()->status, 403);
        // The error carries the request that failed last, which is the resent one with its mark,
        // not the one the caller composed.
        QVERIFY(error.request()->extra.contains("resent"));
        QCOMPARE(m_server.requestsTo(QStringLiteral("/always/")).size(), 2);
        QCOMPARE(m_server.requestsTo(QStringLiteral("/api/v1/token/refresh/")).size(), 1);
    }
};

// The .moc file is included below because a class with Q_OBJECT is defined in this source file, so
// its generated code has to be compiled where the class is visible.
ZQV_GUILESS_TEST_MAIN(HttpClientTest)
#include "http_client_test.moc"
