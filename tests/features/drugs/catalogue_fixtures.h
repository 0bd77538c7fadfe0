#pragma once

// The drug tests' readings of the sample world (its records, what it answers to one request)
// and the paged answers they program for listings the world does not hold.
#include "core/models/json_codec.h"
#include "sample_backend/world_server.h"
#include "support/loopback_world.h"

#include <QList>
#include <QString>
#include <QUrlQuery>
#include <functional>

namespace zqv::test {

/// The first record of the world's list `name` that `wanted` takes; the test stops when none
/// does (the world lacks what the test is about).
inline const sample::json::object& worldRecord(sample::SampleWorld& world, const char* name,
    const std::function<bool(const sample::json::object&)>& wanted)
{
    for (const sample::json::value& value : world.list(name))
        if (wanted(value.as_object()))
            return value.as_object();
    qFatal("the sample world has no such record in %s", name);
}

/// What the world answers to GET `path` with the raw `query`, as a guest or with the bearer
/// `token`, decoded as a `T`: the expected result of a call. Asked of the world directly, so
/// it is not among the server's requests.
template <class T>
T worldAnswer(const LoopbackWorld& world, const QString& path, const QByteArray& query = {},
    const QByteArray& token = {})
{
    RecordedRequest request { .method = "GET",
        .path = path,
        .hasQuery = !query.isEmpty(),
        .rawQuery = query,
        .headers = {},
        .body = {} };
    if (!token.isEmpty())
        request.headers.append({ "Authorization", "Bearer " + token });
    return fromJsonText<T>(world.answer(request).body);
}

/// The first value of `key` in the request's query, decoded; empty when it is missing.
inline QString queryValue(const RecordedRequest& request, const QString& key)
{
    return QUrlQuery(QString::fromUtf8(request.rawQuery)).queryItemValue(key, QUrl::FullyDecoded);
}

/// How many of `requests` ask for the first page of a paged list: a list whose first page
/// does not fill its view may ask for the next one by itself.
inline qsizetype firstPageRequests(const QList<RecordedRequest>& requests)
{
    return std::ranges::count_if(requests,
        [](const RecordedRequest& r) { return queryValue(r, QStringLiteral("page")) == u"1"; });
}

/// One page of `rows` as the world's listings answer it ("page" and "page_size" of the
/// query, `defaultSize` without one): for listings longer than the world's.
template <class T>
FixtureResponse pageOf(const RecordedRequest& request, const QList<T>& rows, qint64 defaultSize)
{
    sample::json::array results;
    for (const T& row : rows)
        results.push_back(toJson(row));
    sample::Request asked { .method = request.method,
        .path = request.path,
        .captures = {},
        .query = QUrlQuery(QString::fromUtf8(request.rawQuery)),
        .headers = request.headers,
        .body = request.body };
    const sample::Response page = sample::pageOf(asked, results, defaultSize);
    return FixtureResponse::json(page.body, page.status);
}

} // namespace zqv::test
