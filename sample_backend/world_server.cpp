/*
 * Answers HTTP requests on the loopback interface from a table of routes that is filled at run
 * time. handleRequest breaks a received request into plain values and hands them to answer, which
 * tidies the path and query, tries the routes in the order they were added and calls the first
 * handler whose method and pattern fit. The Response that comes back is then written to the
 * socket, so a direct call to answer gives the same result without one. pageOf and the Response
 * builders shape what handlers return. answer only reads the route table.
 */
#include "world_server.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMetaEnum>

namespace zqv::sample {

namespace json = boost::json;

// The first header of that name wins, whatever its case; a missing one gives an empty array.
QByteArray Request::header(QByteArrayView name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

json::value Request::json() const
{
    // With an error code the parser reports malformed text instead of throwing, so a handler sees
    // null both for a broken body and for a literal null.
    boost::system::error_code ec;
    json::value value
        = json::parse(json::string_view(body.constData(), std::size_t(body.size())), ec);
    return ec ? json::value() : value;
}

QString Request::queryText(const QString& key) const
{
    // A missing key and a key without a value both give an empty text, which pageOf takes as
    // absent.
    return query.queryItemValue(key, QUrl::FullyDecoded);
}

Response Response::json(const json::value& value, int status)
{
    return { status, "application/json", QByteArray::fromStdString(json::serialize(value)) };
}

Response Response::detail(const char* text, int status)
{
    return json(json::object { { "detail", text } }, status);
}

Response Response::bytes(QByteArray body, QByteArray contentType)
{
    return { 200, std::move(contentType), std::move(body) };
}

/// One page of `rows` as the paged listings answer it; page size 0 gives every row.
Response pageOf(const Request& request, const json::array& rows, qint64 defaultSize)
{
    bool ok = true;
    const QString sizeText = request.queryText(QStringLiteral("page_size"));
    const qint64 size = sizeText.isEmpty() ? defaultSize : sizeText.toLongLong(&ok);
    const QString pageText = request.queryText(QStringLiteral("page"));
    const qint64 number = pageText.isEmpty() ? 1 : pageText.toLongLong(&ok);
    if (!ok || size < 0 || number < 1)
        return Response::detail("Invalid page.", 404);
    const qint64 count = qint64(rows.size());
    // Page 3 at size 10 starts at row 20; with 25 rows the end is min(25, 30) = 25, so it holds
    // five rows.
    const qint64 first = size == 0 ? 0 : (number - 1) * size;
    const qint64 end = size == 0 ? count : std::min(count, first + size);
    // Page 1 starts at 0 and passes even when there are no rows, giving an empty list; page 3 of
    // 20 rows at size 10 starts at 20 and is refused.
    if (first > 0 && first >= count)
        return Response::detail("Invalid page.", 404);
    json::array results;
    for (qint64 i = first; i < end; ++i)
        results.push_back(rows.at(std::size_t(i)));
    // The neighbouring pages as links, the way a paged listing names them (a text or null).
    const auto linkTo = [&request](qint64 page) {
        // Works on a copy, so that the page size and any filters of the request carry over into
        // the link.
        QUrlQuery query = request.query;
        query.removeAllQueryItems(QStringLiteral("page"));
        query.addQueryItem(QStringLiteral("page"), QString::number(page));
        const QString link = request.path + u'?' + query.toString(QUrl::FullyEncoded);
        return json::value(json::string(link.toStdString()));
    };
    return Response::json(json::object { { "count", count },
        { "next", end < count ? linkTo(number + 1) : json::value() },
        { "previous", number > 1 ? linkTo(number - 1) : json::value() },
        { "results", std::move(results) } });
}

WorldServer::WorldServer(QObject* parent)
    : QAbstractHttpServer(parent)
{
}

bool WorldServer::start(quint16 port)
{
    // listen gives the port it bound, or 0 on failure. Asking for port 0 lets the system choose
    // one, so the result is kept and not the argument.
    m_port = listen(QHostAddress::LocalHost, port);
    return m_port != 0;
}

QString WorldServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void WorldServer::route(const QByteArray& method, const QString& pattern, Handler handler)
{
    // Anchoring makes the pattern cover the whole path: "/a" does not take "/a/b".
    m_routes.append({ method, QRegularExpression(QRegularExpression::anchoredPattern(pattern)),
        std::move(handler) });
}

Response WorldServer::answer(const QByteArray& method, const QUrl& url,
    const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& body) const
{
    Request req { .method = method, .headers = headers, .body = body };
    // Routes match the encoded path, so that an encoded slash stays inside its segment; the
    // captures are decoded.
    req.path = url.path(QUrl::FullyEncoded);
    // One pass over "////" still leaves "//", hence the loop.
    while (req.path.contains(QStringLiteral("//")))
        req.path.replace(QStringLiteral("//"), QStringLiteral("/"));
    // A "+" in the query is a space, as in a form's encoding (a plus sign comes as "%2B").
    req.query = QUrlQuery(url.query(QUrl::FullyEncoded).replace(u'+', QStringLiteral("%20")));

    for (const Route& route : m_routes) {
        if (route.method != req.method)
            continue;
        const QRegularExpressionMatch match = route.pattern.match(req.path);
        if (!match.hasMatch())
            continue;
        // Group 0 is the whole path, so a handler's first own group is capture 1. A group that
        // took no part adds an empty text, which keeps the later indexes in place.
        for (int group = 0; group <= route.pattern.captureCount(); ++group)
            req.captures.append(QUrl::fromPercentEncoding(match.captured(group).toUtf8()));
        try {
            return route.handler(req);
        } catch (const std::exception& error) {
            return Response::json(json::object { { "detail", error.what() } }, 400);
        }
    }
    return Response::notFound();
}

bool WorldServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    // The enum's key is null for a value it does not name. Upper case matters because answer
    // compares methods exactly.
    const char* method
        = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(request.method()));
    const Response response = answer(QByteArray(method ? method : "UNKNOWN").toUpper(),
        request.url(), request.headers(), request.body());
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(QHttpServerResponder::StatusCode(response.status));
    if (!response.body.isEmpty() || response.status != 204)
        responder.writeHeader("Content-Type", response.contentType);
    responder.writeHeader("Content-Length", QByteArray::number(response.body.size()));
    responder.writeBody(response.body);
    // True tells the base class that the request is dealt with, even when the answer was a 404.
    return true;
}

void WorldServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}

} // namespace zqv::sample

#include "moc_world_server.cpp"
