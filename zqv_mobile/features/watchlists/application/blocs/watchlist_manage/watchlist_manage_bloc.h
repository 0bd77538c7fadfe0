#pragma once

#include "core/blocs/bloc.h"
#include "features/watchlists/application/blocs/watchlist_manage/watchlist_manage_event.h"
#include "features/watchlists/application/blocs/watchlist_manage/watchlist_manage_state.h"

#include <QPointer>
#include <memory>

namespace zqv {

class WatchlistListBloc;
class WatchlistsClient;

/// Every watchlist of the patient on one page: renames and the order are kept here and sent
/// in one request on leaving; a deletion is sent at once.
class WatchlistManageBloc
    : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<WatchlistManageEvent, WatchlistManageState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the management page")

public:
    WatchlistManageBloc(
        std::shared_ptr<WatchlistsClient> client, WatchlistListBloc* list, qint64 patientId);

private:
    using State = WatchlistManageState;
    using Loaded = WatchlistManageLoaded;

    QCoro::Task<void> _started();
    QCoro::Task<void> _deleted(qint64 watchlistId);
    QCoro::Task<void> _save(State seen);
    void refreshList();

    std::shared_ptr<WatchlistsClient> m_client;
    QPointer<WatchlistListBloc> m_list;
    qint64 m_patientId;
};

} // namespace zqv
