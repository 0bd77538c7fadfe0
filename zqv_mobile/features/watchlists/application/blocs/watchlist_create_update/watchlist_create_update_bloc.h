#pragma once

#include "core/blocs/bloc.h"
#include "features/watchlists/application/blocs/watchlist_create_update/watchlist_create_update_event.h"
#include "features/watchlists/application/blocs/watchlist_create_update/watchlist_create_update_state.h"

#include <QPointer>
#include <memory>

namespace zqv {

class DrugsClient;
class WatchlistListBloc;
class WatchlistsClient;

/// The create or edit form of one watchlist of the patient, shared by the edit page and the
/// product picker. After every change that reached the back end the list of watchlists is
/// refreshed.
///
/// An answer that arrives once the form shows another watchlist (after `reset`, or after
/// `loadRequested` of another one) is dropped: it belongs to a form no longer shown.
class WatchlistCreateUpdateBloc
    : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<WatchlistCreateUpdateEvent, WatchlistCreateUpdateState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the watchlists screen")

public:
    WatchlistCreateUpdateBloc(std::shared_ptr<WatchlistsClient> client,
        std::shared_ptr<DrugsClient> drugs, WatchlistListBloc* list, qint64 patientId);

    qint64 patientId() const { return m_patientId; }

    /// Fetches the catalogue product of a scanned code; `scannedProductFetched` brings it.
    /// A failure shows nothing: the picker then offers nothing.
    Q_INVOKABLE void fetchScannedProduct(const QString& upc);

Q_SIGNALS:
    /// The back end took the product (by its code) into the watchlist.
    void productAdded(const QString& upc);
    /// The back end removed the item; `name` is the product's.
    void productRemoved(qint64 itemId, const QString& name);
    /// The product of a scanned code (its QML view).
    void scannedProductFetched(const QVariant& product);

private:
    using State = WatchlistCreateUpdateState;

    QCoro::Task<void> _loadRequested(qint64 watchlistId, State seen);
    QCoro::Task<void> _submit(State seen);
    QCoro::Task<void> _saveOrder(qint64 watchlistId, QList<qint64> itemIds);
    QCoro::Task<void> _add(QString upc, bool refusedWhileLoading, State seen);
    QCoro::Task<void> _remove(qint64 itemId, State seen);

    /// Whether the form still shows what it showed when `form` was taken.
    bool stillShows(quint64 form) const { return form == m_form; }
    /// Empties the form for another watchlist; answers for the previous one are dropped.
    void startForm(State& state);
    void refreshList();

    std::shared_ptr<WatchlistsClient> m_client;
    std::shared_ptr<DrugsClient> m_drugs;
    QPointer<WatchlistListBloc> m_list;
    qint64 m_patientId;
    /// Counts the forms shown: `reset` and `loadRequested` of another watchlist start one.
    quint64 m_form = 0;
};

} // namespace zqv
