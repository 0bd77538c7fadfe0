#pragma once

#include "core/blocs/paginated_list/paginated_list_bloc.h"
#include "features/watchlists/data/models/watchlist_item/watchlist_item.h"

#include <memory>

namespace zqv {

class WatchlistsClient;

/// The products of one watchlist. Pages are asked with size 0, which the back end answers
/// with every product of the watchlist at once.
class WatchlistItemListBloc
    : ZQV_HOLDER_BASE(zqv::PaginatedListBlocBase, PaginatedListBloc<WatchlistItem>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its watchlist card")

public:
    WatchlistItemListBloc(
        std::shared_ptr<WatchlistsClient> client, qint64 patientId, qint64 watchlistId);

    QCoro::Task<PaginatedResult<WatchlistItem>> getPage(QString search, qint64 page) override;

private:
    std::shared_ptr<WatchlistsClient> m_client;
    qint64 m_patientId;
    qint64 m_watchlistId;
};

} // namespace zqv
