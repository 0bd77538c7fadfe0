/*
 * Answers HTTP requests on the loopback address from rules set at run time and keeps a copy of
 * each request it handles. A request is recorded first, then matched by method and path, and the
 * chosen handler answers through a FixtureReply, at once or after it has returned. Fixed answers
 * and plain handlers are wrapped into deferred ones, which leaves one kind of rule to store and
 * run. The base URL holds a usable port only once start or startTls has succeeded.
 */
#include "support/fixture_server.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMetaEnum>
#include <QSslCertificate>
#include <QSslKey>

namespace zqv::test {

QByteArray RecordedRequest::header(QByteArrayView name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool RecordedRequest::hasHeader(QByteArrayView name) const
{
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

boost::json::value RecordedRequest::json() const
{
    boost::system::error_code ec;
    boost::json::value v = boost::json::parse(
        boost::json::string_view(body.constData(), std::size_t(body.size())), ec);
    // A parse error is not reported: the caller gets JSON null, just as for a body that holds a
    // literal null.
    return ec ? boost::json::value() : v;
}

FixtureResponse FixtureResponse::json(QByteArray body, int status)
{
    return { status, { { "Content-Type", "application/json" } }, std::move(body) };
}

FixtureResponse FixtureResponse::text(QByteArray body, int status, QByteArray contentType)
{
    return { status, { { "Content-Type", std::move(contentType) } }, std::move(body) };
}

FixtureResponse FixtureResponse::empty(int status)
{
    return { status, {}, {} };
}

FixtureResponse FixtureResponse::redirect(QByteArray location, int status)
{
    return { status, { { "Location", std::move(location) } }, {} };
}

FixtureReply::FixtureReply(std::shared_ptr<QHttpServerResponder> responder, QTcpSocket* socket)
    : m_responder(std::move(responder))
    , m_socket(socket)
{
}

void FixtureReply::dropConnection(bool reset) const
{
    // The guarded pointer turns null once the socket is destroyed, so a reply kept longer than its
    // connection does nothing here.
    if (!m_socket)
        return;
    // abort closes at once and discards unsent data; disconnectFromHost first writes out what is
    // pending, which a truncated answer needs to get its bytes across.
    if (reset)
        m_socket->abort();
    else
        m_socket->disconnectFromHost();
}

void FixtureReply::send(const FixtureResponse& response) const
{
    sendTruncated(response, response.body.size());
}

void FixtureReply::sendTruncated(const FixtureResponse& response, qsizetype bytes) const
{
    if (!m_responder)
        return;
    m_responder->writeStatusLine(QHttpServerResponder::StatusCode(response.status));
    for (const auto& [name, value] : response.headers)
        m_responder->writeHeader(name, value);
    // Announces the whole body even when less follows: with a body of 100 bytes and a cut at 40,
    // the client still expects 60 when the connection closes.
    m_responder->writeHeader("Content-Length", QByteArray::number(response.body.size()));
    m_responder->writeBody(response.body.first(bytes));
    if (bytes < response.body.size())
        dropConnection();
}

FixtureServer::FixtureServer(QObject* parent)
    : QAbstractHttpServer(parent)
{
}

FixtureServer::~FixtureServer() = default;

bool FixtureServer::start(quint16 port)
{
    // Port 0 lets the system pick a free one; listen returns the bound port, or 0 on failure.
    m_port = listen(QHostAddress::LocalHost, port);
    return m_port != 0;
}

bool FixtureServer::startTls(const QSslCertificate& certificate, const QSslKey& key, quint16 port)
{
    // TLS has to be set up before start() begins to listen.
    sslSetup(certificate, key);
    m_tls = true;
    return start(port);
}

QString FixtureServer::baseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(m_tls ? u"https" : u"http").arg(m_port);
}

void FixtureServer::on(const QByteArray& method, const QString& path, FixtureResponse response)
{
    on(method, path, [response](const RecordedRequest&) { return response; });
}

void FixtureServer::on(const QByteArray& method, const QString& path, Handler handler)
{
    onDeferred(method, path, [handler](const RecordedRequest& request, FixtureReply reply) {
        reply.send(handler(request));
    });
}

void FixtureServer::onDeferred(
    const QByteArray& method, const QString& path, DeferredHandler handler)
{
    // Removing the old rule first keeps at most one rule per method and path, so an exact match is
    // never ambiguous.
    off(method, path);
    m_rules.append({ method, path, std::move(handler) });
}

void FixtureServer::off(const QByteArray& method, const QString& path)
{
    m_rules.removeIf([&](const Rule& r) { return r.method == method && r.path == path; });
}

QList<RecordedRequest> FixtureServer::requestsTo(const QString& path) const
{
    QList<RecordedRequest> matching;
    for (const RecordedRequest& request : m_requests) {
        if (request.path == path)
            matching.append(request);
    }
    return matching;
}

const FixtureServer::Rule* FixtureServer::find(const QByteArray& method, const QString& path) const
{
    // An exact path wins over a prefix rule, whichever was added first.
    for (const Rule& rule : m_rules) {
        if (rule.method == method && rule.path == path)
            return &rule;
    }
    const Rule* best = nullptr;
    for (const Rule& rule : m_rules) {
        if (rule.method != method || !rule.path.endsWith(u'*'))
            continue;
        const QStringView prefix = QStringView(rule.path).chopped(1);
        // The longest prefix wins: for /api/drugs/7 the rule /api/d* beats /api*. The star is cut
        // off before comparing, so /api* also takes /api itself.
        if (path.startsWith(prefix) && (!best || best->path.size() < rule.path.size()))
            best = &rule;
    }
    return best;
}

bool FixtureServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    RecordedRequest recorded;
    // The enum's key is in mixed case, so Get becomes GET, the form the rules use; a value without
    // a key gives null and is recorded as UNKNOWN.
    const char* method
        = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(request.method()));
    recorded.method = QByteArray(method ? method : "UNKNOWN").toUpper();
    // Rules are compared with this encoded form: a space in a rule's path has to be written as
    // %20.
    recorded.path = request.url().path(QUrl::FullyEncoded);
    recorded.hasQuery = request.url().hasQuery();
    recorded.rawQuery = request.url().query(QUrl::FullyEncoded).toUtf8();
    recorded.headers = request.headers();
    recorded.body = request.body();
    m_requests.append(recorded);

    // The responder can be moved but not copied; sharing it lets a handler copy the reply and keep
    // it beyond this call.
    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    FixtureReply reply(responder, socket);
    if (const Rule* rule = find(recorded.method, recorded.path)) {
        // Copy: the handler may program the server anew.
        const DeferredHandler handler = rule->handler;
        handler(recorded, reply);
    } else if (m_fallback) {
        reply.send(m_fallback(recorded));
    } else {
        reply.send(FixtureResponse::json(R"({"detail":"Not found."})", 404));
    }
    Q_EMIT received(int(m_requests.size() - 1));
    // The request counts as taken even when the handler still holds its answer back.
    return true;
}

void FixtureServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}

} // namespace zqv::test

#include "moc_fixture_server.cpp"
