/*
 * Fetches the disease catalogue over HTTP, either a page of rows for a search term or one disease
 * by id. Both operations compose a request on the borrowed HttpClient and await its decoded
 * answer, letting errors pass to the caller.
 */
#include "features/diseases/data/api/disease_client.h"

#include "core/network/http_client.h"
#include "core/network/url_forming.h"

namespace zqv {

DiseaseClientImpl::DiseaseClientImpl(HttpClient* http)
    : m_http(http)
{
}

QCoro::Task<PaginatedResult<DiseaseListModel>> DiseaseClientImpl::getAll(
    QString search, qint64 page, qint64 pageSize)
{
    // The term is handed over even when it is empty, and the page size goes out with every
    // request.
    auto request = m_http->compose(HttpMethod::Get, QStringLiteral("/api/v1/mobile/diseases/"),
        { { QStringLiteral("search"), search }, { QStringLiteral("page_size"), pageSize },
            { QStringLiteral("page"), page } });
    co_return co_await m_http->fetch<PaginatedResult<DiseaseListModel>>(std::move(request));
}

QCoro::Task<Disease> DiseaseClientImpl::get(qint64 id)
{
    // The doubled slash is the endpoint's own; the client sends it as one.
    auto request = m_http->compose(
        HttpMethod::Get, QStringLiteral("/api/v1/mobile/diseases//") + pathSegment(id) + u'/');
    co_return co_await m_http->fetch<Disease>(std::move(request));
}

} // namespace zqv
