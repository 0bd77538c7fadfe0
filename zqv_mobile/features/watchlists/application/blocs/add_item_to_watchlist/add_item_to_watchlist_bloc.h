#pragma once

#include "core/blocs/bloc.h"
#include "features/watchlists/application/blocs/add_item_to_watchlist/add_item_to_watchlist_event.h"
#include "features/watchlists/application/blocs/add_item_to_watchlist/add_item_to_watchlist_state.h"

#include <memory>

namespace zqv {

class WatchlistsClient;

/// Which of the patient's watchlists hold one product (by UPC), ticked and unticked in the
/// dialog and saved in one request as the whole ticked set.
class AddItemToWatchlistBloc
    : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<AddItemToWatchlistEvent, AddItemToWatchlistState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its dialog")

public:
    AddItemToWatchlistBloc(std::shared_ptr<WatchlistsClient> client, qint64 patientId, QString upc);

Q_SIGNALS:
    /// The save has ended; `ok` tells whether the back end took it. Also after close(), so
    /// that a dialog already gone still has its outcome announced.
    void saved(bool ok);

private:
    QCoro::Task<void> _initialized();
    QCoro::Task<void> _save(AddItemToWatchlistState seen);

    std::shared_ptr<WatchlistsClient> m_client;
    qint64 m_patientId;
    QString m_upc;
};

} // namespace zqv
