/*
 * Turns calls on a patient's watchlists into HTTP requests and reads the answers back into models.
 * Each method composes a request from a path and, where needed, a query or JSON body, then awaits
 * `fetch` with the type to read, or `void` where only success matters. Nothing is caught or
 * retried here: a failure leaves through the awaited task. Paths grow in steps from the patient's
 * base path, so the slashes at the joints matter.
 */
#include "features/watchlists/data/api/watchlists_client.h"

#include "core/network/http_client.h"
#include "core/network/url_forming.h"

namespace zqv {

namespace json = boost::json;

namespace {

// The endpoints' own spelling; the doubled slashes below are theirs too (sent as one).
QString watchlistsPath(qint64 patientId)
{
    return QStringLiteral("/api/v1/mobile/patients/") + pathSegment(patientId)
        + QStringLiteral("/drugwathlist/");
}

QString watchlistPath(qint64 patientId, qint64 watchlistId)
{
    // For patient 7 and watchlist 12 this ends in `7/drugwathlist//12`, as the base already closes
    // with a slash. None is added at the end: callers append `/`, `/items/` or `/order`.
    return watchlistsPath(patientId) + u'/' + pathSegment(watchlistId);
}

// Throws before anything is sent when the upc is a dot segment.
QString productPath(qint64 patientId, const QString& upc)
{
    return watchlistsPath(patientId) + QStringLiteral("/product/") + pathSegment(upc) + u'/';
}

QList<QueryParameter> pageQuery(const QString& search, qint64 pageSize, qint64 page)
{
    // Size 0 is passed on as given; callers use it to ask for everything at once.
    return { { QStringLiteral("search"), search }, { QStringLiteral("page_size"), pageSize },
        { QStringLiteral("page"), page } };
}

json::value objectOf(std::initializer_list<std::pair<json::string_view, json::value>> entries)
{
    json::object object;
    // Entries of an initializer_list are const, so the values are copied; a repeated key would
    // keep the last one.
    for (const auto& [key, value] : entries)
        object[key] = value;
    return object;
}

} // namespace

// `http` is used by the methods without a null check and is not owned: it must be set and outlive
// the calls.
WatchlistsClientImpl::WatchlistsClientImpl(HttpClient* http)
    : m_http(http)
{
}

QCoro::Task<PaginatedResult<Watchlist>> WatchlistsClientImpl::getWatchlists(
    qint64 patientId, qint64 pageSize, qint64 page, QString search)
{
    auto request = m_http->compose(
        HttpMethod::Get, watchlistsPath(patientId), pageQuery(search, pageSize, page));
    co_return co_await m_http->fetch<PaginatedResult<Watchlist>>(std::move(request));
}

QCoro::Task<Watchlist> WatchlistsClientImpl::createWatchlist(qint64 patientId, QString name)
{
    // The patient goes into the body as well as the path; an update sends the name alone.
    auto request = m_http->compose(HttpMethod::Post, watchlistsPath(patientId), {},
        objectOf({ { "patient", patientId }, { "name", toJsonString(name) } }));
    co_return co_await m_http->fetch<Watchlist>(std::move(request));
}

QCoro::Task<void> WatchlistsClientImpl::updateWatchlistOrder(
    qint64 patientId, QList<qint64> displayOrder, QList<Watchlist> watchlists)
{
    // `display_order` holds the ids in the order wanted, while the rows carry the names. The rows
    // alone would not tell the order: a drop gives a new `displayOrder` to the moved row only.
    auto request = m_http->compose(HttpMethod::Put, watchlistsPath(patientId), {},
        objectOf(
            { { "display_order", toJson(displayOrder) }, { "watchlists", toJson(watchlists) } }));
    co_await m_http->fetch<void>(std::move(request));
}

QCoro::Task<Watchlist> WatchlistsClientImpl::getWatchlist(qint64 patientId, qint64 watchlistId)
{
    auto request = m_http->compose(HttpMethod::Get, watchlistPath(patientId, watchlistId) + u'/');
    co_return co_await m_http->fetch<Watchlist>(std::move(request));
}

QCoro::Task<Watchlist> WatchlistsClientImpl::updateWatchlist(
    qint64 patientId, qint64 watchlistId, QString name)
{
    auto request = m_http->compose(HttpMethod::Put, watchlistPath(patientId, watchlistId) + u'/',
        {}, objectOf({ { "name", toJsonString(name) } }));
    co_return co_await m_http->fetch<Watchlist>(std::move(request));
}

QCoro::Task<void> WatchlistsClientImpl::deleteWatchlist(qint64 patientId, qint64 watchlistId)
{
    auto request
        = m_http->compose(HttpMethod::Delete, watchlistPath(patientId, watchlistId) + u'/');
    co_await m_http->fetch<void>(std::move(request));
}

QCoro::Task<PaginatedResult<WatchlistItem>> WatchlistsClientImpl::getItemsForWorklist(
    qint64 patientId, qint64 watchlistId, qint64 pageSize, qint64 page, QString search)
{
    auto request = m_http->compose(HttpMethod::Get,
        watchlistPath(patientId, watchlistId) + QStringLiteral("/items/"),
        pageQuery(search, pageSize, page));
    co_return co_await m_http->fetch<PaginatedResult<WatchlistItem>>(std::move(request));
}

QCoro::Task<void> WatchlistsClientImpl::addItemToWatchlist(
    qint64 patientId, qint64 watchlistId, QString upc)
{
    // No item is read from the answer, so a caller that needs the new item's id has to load the
    // items again.
    auto request = m_http->compose(HttpMethod::Put,
        watchlistPath(patientId, watchlistId) + QStringLiteral("/items/"), {},
        objectOf({ { "upc", toJsonString(upc) } }));
    co_await m_http->fetch<void>(std::move(request));
}

QCoro::Task<void> WatchlistsClientImpl::removeItemFromWatchlist(
    qint64 patientId, qint64 watchlistId, qint64 itemId)
{
    auto request = m_http->compose(HttpMethod::Delete,
        watchlistPath(patientId, watchlistId) + QStringLiteral("/items/") + pathSegment(itemId)
            + u'/');
    co_await m_http->fetch<void>(std::move(request));
}

QCoro::Task<void> WatchlistsClientImpl::updateWatchlistDrugsOrder(
    qint64 patientId, qint64 watchlistId, QList<qint64> itemIds)
{
    // No closing slash: the endpoint is written so.
    auto request = m_http->compose(HttpMethod::Put,
        watchlistPath(patientId, watchlistId) + QStringLiteral("/order"), {},
        objectOf({ { "display_order", toJson(itemIds) } }));
    co_await m_http->fetch<void>(std::move(request));
}

QCoro::Task<QList<qint64>> WatchlistsClientImpl::getWatchlistsForProduct(
    qint64 patientId, QString upc)
{
    // A throw from `productPath` happens inside the coroutine, so the caller meets it when
    // awaiting the task, not at the call.
    auto request = m_http->compose(HttpMethod::Get, productPath(patientId, upc));
    co_return co_await m_http->fetch<QList<qint64>>(std::move(request));
}

QCoro::Task<void> WatchlistsClientImpl::addItemsToWatchlist(
    qint64 patientId, QString upc, QList<qint64> watchlistIds)
{
    // The reverse of `addItemToWatchlist`: the upc is in the path and the watchlists are in the
    // body, so one request can name several.
    auto request = m_http->compose(HttpMethod::Put, productPath(patientId, upc), {},
        objectOf({ { "watchlist_ids", toJson(watchlistIds) } }));
    co_await m_http->fetch<void>(std::move(request));
}

} // namespace zqv
