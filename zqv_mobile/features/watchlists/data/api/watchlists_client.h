#pragma once

#include "core/models/paginated_result.h"
#include "features/watchlists/data/models/watchlist/watchlist.h"
#include "features/watchlists/data/models/watchlist_item/watchlist_item.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace zqv {

class HttpClient;

/// The back end's watchlists of a patient and the products in them (known by UPC). The path
/// segment "drugwathlist" and the operation names are the endpoints' own. A page size of 0
/// is sent as it is: how many rows such a page holds is the back end's.
///
/// Every operation throws HttpError (status outside 2xx, no connection), DecodingError (an
/// answer that does not fit the result) or RequestError (a UPC that is empty or a dot segment:
/// nothing was sent). Operations without a result do not read the answer.
class WatchlistsClient {
public:
    virtual ~WatchlistsClient() = default;

    virtual QCoro::Task<PaginatedResult<Watchlist>> getWatchlists(
        qint64 patientId, qint64 pageSize, qint64 page = 1, QString search = {})
        = 0;
    /// Sends {"patient": patientId, "name": name}.
    virtual QCoro::Task<Watchlist> createWatchlist(qint64 patientId, QString name) = 0;
    /// Sends the watchlist ids in their new order and every watchlist as it is now, so that
    /// renames and the order travel together.
    virtual QCoro::Task<void> updateWatchlistOrder(
        qint64 patientId, QList<qint64> displayOrder, QList<Watchlist> watchlists)
        = 0;
    virtual QCoro::Task<Watchlist> getWatchlist(qint64 patientId, qint64 watchlistId) = 0;
    virtual QCoro::Task<Watchlist> updateWatchlist(
        qint64 patientId, qint64 watchlistId, QString name)
        = 0;
    virtual QCoro::Task<void> deleteWatchlist(qint64 patientId, qint64 watchlistId) = 0;

    virtual QCoro::Task<PaginatedResult<WatchlistItem>> getItemsForWorklist(
        qint64 patientId, qint64 watchlistId, qint64 pageSize, qint64 page = 1, QString search = {})
        = 0;
    virtual QCoro::Task<void> addItemToWatchlist(qint64 patientId, qint64 watchlistId, QString upc)
        = 0;
    virtual QCoro::Task<void> removeItemFromWatchlist(
        qint64 patientId, qint64 watchlistId, qint64 itemId)
        = 0;
    /// The item ids (`WatchlistItem::id`) of the watchlist in their new order.
    virtual QCoro::Task<void> updateWatchlistDrugsOrder(
        qint64 patientId, qint64 watchlistId, QList<qint64> itemIds)
        = 0;

    /// The ids of the patient's watchlists that hold the product.
    virtual QCoro::Task<QList<qint64>> getWatchlistsForProduct(qint64 patientId, QString upc) = 0;
    /// `watchlistIds` are every watchlist that is to hold the product afterwards.
    virtual QCoro::Task<void> addItemsToWatchlist(
        qint64 patientId, QString upc, QList<qint64> watchlistIds)
        = 0;
};

/// WatchlistsClient over the shared HTTP client; holds nothing else.
class WatchlistsClientImpl final : public WatchlistsClient {
public:
    explicit WatchlistsClientImpl(HttpClient* http);

    QCoro::Task<PaginatedResult<Watchlist>> getWatchlists(
        qint64 patientId, qint64 pageSize, qint64 page, QString search) override;
    QCoro::Task<Watchlist> createWatchlist(qint64 patientId, QString name) override;
    QCoro::Task<void> updateWatchlistOrder(
        qint64 patientId, QList<qint64> displayOrder, QList<Watchlist> watchlists) override;
    QCoro::Task<Watchlist> getWatchlist(qint64 patientId, qint64 watchlistId) override;
    QCoro::Task<Watchlist> updateWatchlist(
        qint64 patientId, qint64 watchlistId, QString name) override;
    QCoro::Task<void> deleteWatchlist(qint64 patientId, qint64 watchlistId) override;
    QCoro::Task<PaginatedResult<WatchlistItem>> getItemsForWorklist(qint64 patientId,
        qint64 watchlistId, qint64 pageSize, qint64 page, QString search) override;
    QCoro::Task<void> addItemToWatchlist(
        qint64 patientId, qint64 watchlistId, QString upc) override;
    QCoro::Task<void> removeItemFromWatchlist(
        qint64 patientId, qint64 watchlistId, qint64 itemId) override;
    QCoro::Task<void> updateWatchlistDrugsOrder(
        qint64 patientId, qint64 watchlistId, QList<qint64> itemIds) override;
    QCoro::Task<QList<qint64>> getWatchlistsForProduct(qint64 patientId, QString upc) override;
    QCoro::Task<void> addItemsToWatchlist(
        qint64 patientId, QString upc, QList<qint64> watchlistIds) override;

private:
    HttpClient* m_http;
};

} // namespace zqv
