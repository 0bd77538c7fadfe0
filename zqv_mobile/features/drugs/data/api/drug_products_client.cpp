/*
 * Turns each call into one GET request and decodes the answer as the record type named in fetch.
 * Every method first composes path and query, then awaits the fetch. Because the methods are
 * coroutines, an exception from either step reaches the caller when the task is awaited. Texts are
 * taken by value, so they live in the coroutine for as long as it runs.
 */
#include "features/drugs/data/api/drug_products_client.h"

#include "core/network/http_client.h"
#include "core/network/url_forming.h"

namespace zqv {

namespace {

// Listings of products and of scans come 25 to a page.
constexpr qint64 pageSize = 25;

} // namespace

// The pointer is borrowed: the HTTP client must outlive this object and its running calls.
DrugProductsClientImpl::DrugProductsClientImpl(HttpClient* http)
    : m_http(http)
{
}

// Code 123 with vendor 7 and no drug asks for /api/v1/mobile/drugs/products/123/ with vendor_id=7
// alone.
QCoro::Task<DrugVendorProduct> DrugProductsClientImpl::getProduct(
    QString code, std::optional<qint64> drugId, std::optional<qint64> vendorId)
{
    // Throws before anything is sent when the code is a dot segment.
    auto request = m_http->compose(HttpMethod::Get,
        QStringLiteral("/api/v1/mobile/drugs/products/") + pathSegment(code) + u'/',
        { { QStringLiteral("vendor_id"), vendorId }, { QStringLiteral("drug_id"), drugId } });
    co_return co_await m_http->fetch<DrugVendorProduct>(std::move(request));
}

// The search key goes out with an empty text. Page 2 asks for scans 26 to 50.
QCoro::Task<PaginatedResult<ScanHistoryRecord>> DrugProductsClientImpl::getScanHistory(qint64 page)
{
    auto request = m_http->compose(HttpMethod::Get, QStringLiteral("/api/v1/mobile/scanhistory/"),
        { { QStringLiteral("search"), QString() }, { QStringLiteral("page_size"), pageSize },
            { QStringLiteral("page"), page } });
    co_return co_await m_http->fetch<PaginatedResult<ScanHistoryRecord>>(std::move(request));
}

// The answer is decoded as a plain list, so there is no page to ask for.
QCoro::Task<QList<DrugProductVendor>> DrugProductsClientImpl::getVendors()
{
    auto request
        = m_http->compose(HttpMethod::Get, QStringLiteral("/api/v1/mobile/drugs//vendors/"));
    co_return co_await m_http->fetch<QList<DrugProductVendor>>(std::move(request));
}

QCoro::Task<PaginatedResult<DrugProduct>> DrugProductsClientImpl::getProducts(
    qint64 page, QString search)
{
    auto request
        = m_http->compose(HttpMethod::Get, QStringLiteral("/api/v1/mobile/drugs//products/"),
            { { QStringLiteral("search"), search }, { QStringLiteral("page_size"), pageSize },
                { QStringLiteral("page"), page } });
    co_return co_await m_http->fetch<PaginatedResult<DrugProduct>>(std::move(request));
}

// The drug is part of the path and the vendor a filter in the query: drug 12 gives
// /api/v1/mobile/drugs/12/products/.
QCoro::Task<PaginatedResult<DrugProduct>> DrugProductsClientImpl::getProductsForDrug(
    qint64 drugId, qint64 page, std::optional<qint64> vendorId)
{
    auto request = m_http->compose(HttpMethod::Get,
        QStringLiteral("/api/v1/mobile/drugs/") + pathSegment(drugId)
            + QStringLiteral("/products/"),
        { { QStringLiteral("vendor_id"), vendorId }, { QStringLiteral("page_size"), pageSize },
            { QStringLiteral("page"), page } });
    co_return co_await m_http->fetch<PaginatedResult<DrugProduct>>(std::move(request));
}

} // namespace zqv
