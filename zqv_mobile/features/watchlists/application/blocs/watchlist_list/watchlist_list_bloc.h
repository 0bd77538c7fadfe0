#pragma once

#include "core/blocs/paginated_list/paginated_list_bloc.h"
#include "features/watchlists/data/models/watchlist/watchlist.h"

#include <memory>

namespace zqv {

class WatchlistsClient;

/// The watchlists of one patient, 25 to a page, in the back end's order. The pages of the
/// watchlists screen read the patient from here.
class WatchlistListBloc
    : ZQV_HOLDER_BASE(zqv::PaginatedListBlocBase, PaginatedListBloc<Watchlist>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its screen")
    Q_PROPERTY(qint64 patientId READ patientId CONSTANT FINAL)

public:
    static constexpr qint64 pageSize = 25;

    WatchlistListBloc(qint64 patientId, std::shared_ptr<WatchlistsClient> client);

    qint64 patientId() const { return m_patientId; }

    QCoro::Task<PaginatedResult<Watchlist>> getPage(QString search, qint64 page) override;

private:
    qint64 m_patientId;
    std::shared_ptr<WatchlistsClient> m_client;
};

} // namespace zqv
