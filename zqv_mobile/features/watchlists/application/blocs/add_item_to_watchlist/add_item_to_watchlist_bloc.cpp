/*
 * Loads, edits and saves the watchlists that hold one product for one patient. The initialized
 * event must succeed first, as it moves the state to loaded; until then ticks and saves are
 * ignored. Ticks change only the local selection, and a save sends it to the back end.
 */
#include "features/watchlists/application/blocs/add_item_to_watchlist/add_item_to_watchlist_bloc.h"

#include "core/errors/future_extensions.h"
#include "features/watchlists/data/api/watchlists_client.h"

namespace zqv {

AddItemToWatchlistBloc::AddItemToWatchlistBloc(
    std::shared_ptr<WatchlistsClient> client, qint64 patientId, QString upc)
    : Bloc(AddItemToWatchlistInitial {})
    , m_client(std::move(client))
    , m_patientId(patientId)
    , m_upc(std::move(upc))
{
    on<AddItemToWatchlistInitialized>(
        [this](AddItemToWatchlistInitialized) { return _initialized(); });
    on<AddItemToWatchlistChecked>(
        [this](AddItemToWatchlistChecked e, AddItemToWatchlistState seen) -> QCoro::Task<void> {
            // The state seen is a copy, so the tick shows only once it is emitted.
            if (auto* loaded = std::get_if<AddItemToWatchlistLoaded>(&seen)) {
                loaded->watchlistSelection.set(e.id, e.isChecked);
                emit(std::move(seen));
            }
            co_return;
        });
    on<AddItemToWatchlistSave>([this](AddItemToWatchlistSave, AddItemToWatchlistState seen) {
        return _save(std::move(seen));
    });
}

QCoro::Task<void> AddItemToWatchlistBloc::_initialized()
{
    const Result<QList<qint64>> held
        = co_await catchFailure(m_client->getWatchlistsForProduct(m_patientId, m_upc));
    // On failure the state stays initial, and a new initialized event can try again.
    if (held)
        emit(AddItemToWatchlistLoaded { WatchlistSelection::ticked(*held) });
}

QCoro::Task<void> AddItemToWatchlistBloc::_save(AddItemToWatchlistState seen)
{
    const auto* loaded = std::get_if<AddItemToWatchlistLoaded>(&seen);
    // Without a loaded selection there is nothing to send, and saved() is not emitted either.
    if (!loaded)
        co_return;
    // Sends the full ticked set, not the changes: with 4 and 9 loaded and 9 unticked, only 4 is
    // sent.
    const Result<void> done = co_await catchFailure(
        m_client->addItemsToWatchlist(m_patientId, m_upc, loaded->watchlistSelection.checkedIds()));
    Q_EMIT saved(done.has_value());
}

} // namespace zqv

#include "moc_add_item_to_watchlist_bloc.cpp"
