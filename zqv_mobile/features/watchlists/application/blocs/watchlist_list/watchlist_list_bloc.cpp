/*
 * Supplies one patient's watchlists to the paginated list, page by page and filtered by a search
 * text; failures are not caught here and reach whoever awaits the page.
 */
#include "features/watchlists/application/blocs/watchlist_list/watchlist_list_bloc.h"

#include "features/watchlists/data/api/watchlists_client.h"

namespace zqv {

WatchlistListBloc::WatchlistListBloc(qint64 patientId, std::shared_ptr<WatchlistsClient> client)
    : m_patientId(patientId)
    , m_client(std::move(client))
{
}

QCoro::Task<PaginatedResult<Watchlist>> WatchlistListBloc::getPage(QString search, qint64 page)
{
    co_return co_await m_client->getWatchlists(m_patientId, pageSize, page, std::move(search));
}

} // namespace zqv

#include "moc_watchlist_list_bloc.cpp"
