/*
 * Supplies the products of one fixed watchlist to the paginated list: the page number and search
 * text are passed on to the back end, and a failed request reaches the awaiting caller as an
 * exception.
 */
#include "features/watchlists/application/blocs/watchlist_item_list/watchlist_item_list_bloc.h"

#include "features/watchlists/data/api/watchlists_client.h"

namespace zqv {

WatchlistItemListBloc::WatchlistItemListBloc(
    std::shared_ptr<WatchlistsClient> client, qint64 patientId, qint64 watchlistId)
    : m_client(std::move(client))
    , m_patientId(patientId)
    , m_watchlistId(watchlistId)
{
}

QCoro::Task<PaginatedResult<WatchlistItem>> WatchlistItemListBloc::getPage(
    QString search, qint64 page)
{
    co_return co_await m_client->getItemsForWorklist(
        m_patientId, m_watchlistId, 0, page, std::move(search));
}

} // namespace zqv

#include "moc_watchlist_item_list_bloc.cpp"
