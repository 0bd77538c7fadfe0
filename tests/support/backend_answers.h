#pragma once

#include "core/models/value_record.h"
#include "support/fixture_server.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace zqv::test {

class AuthBackend;

// What the fixture back end's endpoint families share: reading a request's path and query,
// and the answers of the real back end's framework (its 404, its field errors, its pages).

/// 404 with {"detail":"Not found."}.
FixtureResponse notFound();
/// 400 with {key: [message]}.
FixtureResponse badRequest(const char* key, const char* message);

template <class T> FixtureResponse jsonOf(const T& value, int status = 200)
{
    return FixtureResponse::json(toJsonText(value), status);
}

/// The query pairs in order, keys and values decoded.
QList<QPair<QString, QString>> queryPairs(const QByteArray& rawQuery);
QStringList valuesOf(const QList<QPair<QString, QString>>& pairs, const QString& key);
/// The first value of `key` in the request's query; empty when it is missing.
QString queryValue(const RecordedRequest& request, const QString& key);
/// How many of `requests` ask for the first page of a paged list (query "page" = 1): a list
/// whose first page does not fill its view may ask for the next one by itself.
qsizetype firstPageRequests(const QList<RecordedRequest>& requests);

/// A positive whole number in a path segment.
std::optional<qint64> idOf(const QString& segment);
/// The path's segments without the leading empty one; a closing slash leaves an empty last
/// segment, and inner empty segments are kept.
QStringList pathSegments(const QString& path);
/// One path segment decoded (a UPC).
QString decodedSegment(const QString& segment);

/// The whole numbers of the list under `key` of a JSON object body; none when the body is no
/// object or the value no list of whole numbers.
std::optional<QList<qint64>> idsIn(const boost::json::value& body, const char* key);
/// The whole number under `key` of a JSON object body; none when it is missing or no such.
std::optional<qint64> idIn(const boost::json::value& body, const char* key);
/// The text under `key` of a JSON object body; none when it is missing or no text.
std::optional<QString> textIn(const boost::json::value& body, const char* key);

/// The handler behind the sign-in check of `auth`; as it is without one.
FixtureServer::Handler guardedBy(const AuthBackend* auth, FixtureServer::Handler handler);

/// The rows of one page of a listing, as the query asks: "page" (default 1) and
/// "page_size" (default 10; 0 gives every row on one page).
struct PageWindow {
    qsizetype first = 0;
    qsizetype size = 0;
    std::optional<int> nextPage;
    std::optional<int> previousPage;
};

/// The window of the asked page over `total` rows, or the refusal: 404 "Invalid page." for
/// a page that is no positive number or lies past the last one (page 1 always exists), 400
/// for a page size that is no number of 0 or more.
std::variant<PageWindow, FixtureResponse> pageWindow(
    const RecordedRequest& request, qsizetype total);
/// {"count", "next", "previous", "results"} with links to the neighbouring pages.
FixtureResponse pageAnswer(const RecordedRequest& request, const PageWindow& window,
    qsizetype count, boost::json::array results);

/// One page of `rows` as the back end's listings answer it.
template <class T> FixtureResponse pageOf(const RecordedRequest& request, const QList<T>& rows)
{
    const auto window = pageWindow(request, rows.size());
    if (const auto* refusal = std::get_if<FixtureResponse>(&window))
        return *refusal;
    const PageWindow& page = std::get<PageWindow>(window);
    boost::json::array results;
    for (const T& row : rows.mid(page.first, page.size))
        results.push_back(toJson(row));
    return pageAnswer(request, page, rows.size(), std::move(results));
}

} // namespace zqv::test
