/*
 * Turns raw request paths, queries and JSON bodies into checked values, and builds error and page
 * answers from them. For a listing, pageWindow reads the query and gives either a range of rows or
 * a finished refusal; the caller cuts its rows to that range and hands them to pageAnswer, which
 * adds the total and the links. The functions keep no state. The body readers return an empty
 * optional for a missing or wrongly typed value, leaving the answer to the caller.
 */
#include "support/backend_answers.h"

#include "support/auth_backend.h"

#include <QUrl>
#include <algorithm>

namespace zqv::test {

namespace json = boost::json;

namespace {

QString decodeComponent(QByteArray text)
{
    // Plus signs must become spaces before the percent decoding, or an encoded plus would be lost
    // too: "a+b%2Bc" gives "a b+c".
    text.replace('+', ' ');
    return QUrl::fromPercentEncoding(text);
}

/// The request's own query with "page" set to `page` (added at the end when missing).
QByteArray queryWithPage(const QByteArray& rawQuery, int page)
{
    QList<QByteArray> pairs;
    bool replaced = false;
    for (const QByteArray& pair : rawQuery.split('&')) {
        if (pair.isEmpty())
            continue;
        // The equals sign in the prefix keeps "page_size=20" from being taken for the page. Other
        // pairs stay encoded and in order: "q=a%20b&page=2" for page 3 gives "q=a%20b&page=3".
        if (pair == "page" || pair.startsWith("page=")) {
            pairs.append("page=" + QByteArray::number(page));
            replaced = true;
        } else {
            pairs.append(pair);
        }
    }
    if (!replaced)
        pairs.append("page=" + QByteArray::number(page));
    return pairs.join('&');
}

json::value pageLink(const RecordedRequest& request, std::optional<int> page)
{
    if (!page)
        return nullptr;
    // The host comes from the request itself, so following the link leads back to the address the
    // client used.
    const QByteArray link = "http://" + request.header("host") + request.path.toUtf8() + '?'
        + queryWithPage(request.rawQuery, *page);
    return json::string(link.constData(), std::size_t(link.size()));
}

} // namespace

FixtureResponse notFound()
{
    return FixtureResponse::json(R"({"detail":"Not found."})", 404);
}

FixtureResponse badRequest(const char* key, const char* message)
{
    json::object body;
    body[key] = json::array { json::string(message) };
    return FixtureResponse::json(QByteArray::fromStdString(json::serialize(body)), 400);
}

QList<QPair<QString, QString>> queryPairs(const QByteArray& rawQuery)
{
    QList<QPair<QString, QString>> pairs;
    for (const QByteArray& pair : rawQuery.split('&')) {
        if (pair.isEmpty())
            continue;
        // Only the first equals sign splits the pair: "a=b=c" gives the key "a" and the value
        // "b=c".
        const qsizetype eq = pair.indexOf('=');
        pairs.append({ decodeComponent(pair.left(eq)),
            eq < 0 ? QString() : decodeComponent(pair.mid(eq + 1)) });
    }
    return pairs;
}

QStringList valuesOf(const QList<QPair<QString, QString>>& pairs, const QString& key)
{
    QStringList values;
    for (const auto& [k, v] : pairs) {
        if (k == key)
            values.append(v);
    }
    return values;
}

QString queryValue(const RecordedRequest& request, const QString& key)
{
    return valuesOf(queryPairs(request.rawQuery), key).value(0);
}

qsizetype firstPageRequests(const QList<RecordedRequest>& requests)
{
    // A request without "page" is not counted, although pageWindow serves it page 1.
    return std::ranges::count_if(requests,
        [](const RecordedRequest& r) { return queryValue(r, QStringLiteral("page")) == u"1"; });
}

std::optional<qint64> idOf(const QString& segment)
{
    bool ok = false;
    const qint64 id = segment.toLongLong(&ok);
    return ok && id > 0 ? std::optional(id) : std::nullopt;
}

QStringList pathSegments(const QString& path)
{
    // "/api/v1/" gives "api", "v1" and an empty last segment.
    QStringList segments = path.split(u'/');
    if (!segments.isEmpty() && segments.first().isEmpty())
        segments.removeFirst();
    return segments;
}

QString decodedSegment(const QString& segment)
{
    // Unlike in a query, a plus sign stays a plus sign here.
    return QUrl::fromPercentEncoding(segment.toUtf8());
}

std::optional<QList<qint64>> idsIn(const json::value& body, const char* key)
{
    const json::value* list = body.is_object() ? body.as_object().if_contains(key) : nullptr;
    if (!list || !list->is_array())
        return std::nullopt;
    QList<qint64> ids;
    for (const json::value& id : list->as_array()) {
        // One wrong element refuses the whole list. A number written as 5.0 is parsed as a double
        // and refused too, while an empty list is a valid result.
        if (!id.is_int64())
            return std::nullopt;
        ids.append(id.as_int64());
    }
    return ids;
}

std::optional<qint64> idIn(const json::value& body, const char* key)
{
    const json::value* id = body.is_object() ? body.as_object().if_contains(key) : nullptr;
    // Zero and negative numbers pass here, unlike in idOf.
    return id && id->is_int64() ? std::optional(id->as_int64()) : std::nullopt;
}

std::optional<QString> textIn(const json::value& body, const char* key)
{
    const json::value* text = body.is_object() ? body.as_object().if_contains(key) : nullptr;
    if (!text || !text->is_string())
        return std::nullopt;
    return QString::fromUtf8(text->as_string().data(), qsizetype(text->as_string().size()));
}

FixtureServer::Handler guardedBy(const AuthBackend* auth, FixtureServer::Handler handler)
{
    return auth ? auth->protect(std::move(handler)) : handler;
}

std::variant<PageWindow, FixtureResponse> pageWindow(
    const RecordedRequest& request, qsizetype total)
{
    const auto pairs = queryPairs(request.rawQuery);
    const QStringList pages = valuesOf(pairs, QStringLiteral("page"));
    const QStringList sizes = valuesOf(pairs, QStringLiteral("page_size"));
    bool ok = true;
    const int page = pages.isEmpty() ? 1 : pages.first().toInt(&ok);
    if (!ok || page < 1)
        return FixtureResponse::json(R"({"detail":"Invalid page."})", 404);
    const qsizetype pageSize = sizes.isEmpty() ? 10 : sizes.first().toInt(&ok);
    if (!ok || pageSize < 0)
        return badRequest("page_size", "A valid number of 0 or more is required.");

    // Handled apart because the arithmetic below would give an empty window for size 0.
    if (pageSize == 0) {
        if (page > 1)
            return FixtureResponse::json(R"({"detail":"Invalid page."})", 404);
        return PageWindow { 0, total, std::nullopt, std::nullopt };
    }
    // With 25 rows, page 3 of size 10 starts at row 20 and holds min(10, 5) = 5 rows; it has a
    // previous page 2 and no next one.
    const qsizetype first = qsizetype(page - 1) * pageSize;
    // Page 1 is let through even when there are no rows; its window is then empty.
    if (page > 1 && first >= total)
        return FixtureResponse::json(R"({"detail":"Invalid page."})", 404);
    PageWindow window { first, std::min(pageSize, total - first), std::nullopt, std::nullopt };
    // The comparison is strict, so 20 rows in pages of 10 end with page 2 and no link to an empty
    // page 3.
    if (first + pageSize < total)
        window.nextPage = page + 1;
    if (page > 1)
        window.previousPage = page - 1;
    return window;
}

FixtureResponse pageAnswer(
    const RecordedRequest& request, const PageWindow& window, qsizetype count, json::array results)
{
    json::object body;
    // This is the number of rows in the whole listing, not on this page.
    body["count"] = count;
    body["next"] = pageLink(request, window.nextPage);
    body["previous"] = pageLink(request, window.previousPage);
    body["results"] = std::move(results);
    return FixtureResponse::json(QByteArray::fromStdString(json::serialize(body)));
}

} // namespace zqv::test
