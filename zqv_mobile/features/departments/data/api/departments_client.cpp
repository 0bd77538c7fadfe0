/*
 * Turns each department operation into one HTTP request: a path is built from the department id,
 * the shared client composes the request, and the awaited fetch decodes the answer into the result
 * type. Reads and bulk writes differ only in method, path tail and body. Nothing is cached or
 * caught here, so a failure reaches the awaiting caller. The HttpClient is borrowed and must
 * outlive the operations started on it.
 */
#include "features/departments/data/api/departments_client.h"

#include "core/network/http_client.h"
#include "core/network/url_forming.h"

namespace zqv {

namespace {

// The doubled slash is the endpoints' own; the client sends it as one.
QString departmentPath(qint64 departmentId)
{
    // Department 7 gives "/api/v1/departments//7/"; the closing slash lets callers append "all/"
    // or "disease/bulk/" directly.
    return QStringLiteral("/api/v1/departments//") + pathSegment(departmentId) + u'/';
}

} // namespace

DepartmentsClientImpl::DepartmentsClientImpl(HttpClient* http)
    : m_http(http)
{
}

QCoro::Task<QList<DiseaseListModel>> DepartmentsClientImpl::getActiveDisease(qint64 departmentId)
{
    auto request = m_http->compose(HttpMethod::Get, departmentPath(departmentId));
    co_return co_await m_http->fetch<QList<DiseaseListModel>>(std::move(request));
}

QCoro::Task<QList<DiseaseListModel>> DepartmentsClientImpl::getAllDisease(qint64 departmentId)
{
    auto request
        = m_http->compose(HttpMethod::Get, departmentPath(departmentId) + QStringLiteral("all/"));
    co_return co_await m_http->fetch<QList<DiseaseListModel>>(std::move(request));
}

QCoro::Task<void> DepartmentsClientImpl::bulkPutDisease(qint64 departmentId, BulkDiseasesModel body)
{
    // The empty third argument is the query, so that the JSON body lands in the fourth.
    auto request = m_http->compose(HttpMethod::Put,
        departmentPath(departmentId) + QStringLiteral("disease/bulk/"), {}, toJson(body));
    co_await m_http->fetch<void>(std::move(request));
}

QCoro::Task<void> DepartmentsClientImpl::bilkDeleteDisease(
    qint64 departmentId, BulkDiseasesModel body)
{
    // Sent as a custom request, so the body goes out with the DELETE.
    auto request = m_http->compose(HttpMethod::Delete,
        departmentPath(departmentId) + QStringLiteral("disease/bulk/"), {}, toJson(body));
    co_await m_http->fetch<void>(std::move(request));
}

} // namespace zqv
