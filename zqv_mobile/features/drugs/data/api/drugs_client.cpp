/*
 * Reads the drug catalogue with GET requests: each method composes a path and, for listings, a
 * query, then awaits the decoded answer. Ids and codes pass through pathSegment before they join a
 * path. No state is kept between calls, so they need no order among themselves.
 */
#include "features/drugs/data/api/drugs_client.h"

#include "core/network/http_client.h"
#include "core/network/url_forming.h"

namespace zqv {

// Borrowed, not owned: the HTTP client has to outlive this object and its running calls.
DrugsClientImpl::DrugsClientImpl(HttpClient* http)
    : m_http(http)
{
}

QCoro::Task<PaginatedResult<DrugList>> DrugsClientImpl::getAll(
    QString search, qint64 page, qint64 pageSize)
{
    auto request = m_http->compose(HttpMethod::Get, QStringLiteral("/api/v1/mobile/drugs/"),
        { { QStringLiteral("search"), search }, { QStringLiteral("page_size"), pageSize },
            { QStringLiteral("page"), page } });
    co_return co_await m_http->fetch<PaginatedResult<DrugList>>(std::move(request));
}

// Drug 5 is read from /api/v1/mobile/drugs/5/.
QCoro::Task<Drug> DrugsClientImpl::get(qint64 drugId)
{
    auto request = m_http->compose(
        HttpMethod::Get, QStringLiteral("/api/v1/mobile/drugs/") + pathSegment(drugId) + u'/');
    co_return co_await m_http->fetch<Drug>(std::move(request));
}

// Size and page are fixed, so areas after the fifteenth are not in the result.
QCoro::Task<PaginatedResult<DrugTherapeuticArea>> DrugsClientImpl::getAllTherapeuticAreas()
{
    auto request = m_http->compose(HttpMethod::Get,
        QStringLiteral("/api/v1/mobile/drugs//therapeuticareas/"),
        { { QStringLiteral("search"), QString() }, { QStringLiteral("page_size"), 15 },
            { QStringLiteral("page"), 1 } });
    co_return co_await m_http->fetch<PaginatedResult<DrugTherapeuticArea>>(std::move(request));
}

// By the URL rules a code of ".." would step up to the parent path and so name another resource,
// which is why it must not be sent.
QCoro::Task<DrugProduct> DrugsClientImpl::getProduct(QString code)
{
    // Throws before anything is sent when the code is a dot segment.
    auto request = m_http->compose(HttpMethod::Get,
        QStringLiteral("/api/v1/mobile/drugs//products/") + pathSegment(code) + u'/');
    co_return co_await m_http->fetch<DrugProduct>(std::move(request));
}

// The code passes the same pathSegment check as in getProduct, so a bad scan fails before a
// request goes out.
QCoro::Task<PatientDrugSearchResult> DrugsClientImpl::getBarcodeData(QString code)
{
    auto request = m_http->compose(
        HttpMethod::Get, QStringLiteral("/api/v1/mobile/drugs/byupc/") + pathSegment(code) + u'/');
    co_return co_await m_http->fetch<PatientDrugSearchResult>(std::move(request));
}

} // namespace zqv
