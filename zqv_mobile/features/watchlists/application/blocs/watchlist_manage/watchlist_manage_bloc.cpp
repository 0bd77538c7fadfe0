/*
 * Loads the patient's watchlists into an editable copy, applies drops and renames to that copy
 * alone, and sends it whole when a save is asked for. Deletions go to the back end at once and are
 * then taken out of the copy. Drops, renames and saves do nothing unless the state is `Loaded`, so
 * a load has to succeed first. The separate list of watchlists is refreshed after a deletion or a
 * save request.
 */
#include "features/watchlists/application/blocs/watchlist_manage/watchlist_manage_bloc.h"

#include "core/errors/future_extensions.h"
#include "features/watchlists/application/blocs/watchlist_list/watchlist_list_bloc.h"
#include "features/watchlists/application/reorder.h"
#include "features/watchlists/data/api/watchlists_client.h"

namespace zqv {

WatchlistManageBloc::WatchlistManageBloc(
    std::shared_ptr<WatchlistsClient> client, WatchlistListBloc* list, qint64 patientId)
    : Bloc(WatchlistManageInitial {})
    , m_client(std::move(client))
    , m_list(list)
    , m_patientId(patientId)
{
    on<WatchlistManageStarted>([this](WatchlistManageStarted) { return _started(); });
    on<WatchlistManageDeleted>(
        [this](WatchlistManageDeleted e) { return _deleted(e.watchlistId); });
    on<WatchlistManageReordered>(
        [this](WatchlistManageReordered e, State seen) -> QCoro::Task<void> {
            auto* loaded = std::get_if<Loaded>(&seen);
            if (!loaded)
                co_return;
            if (auto moved = reorderedRows(loaded->changedWatchlists, e.oldIndex, e.newIndex)) {
                loaded->changedWatchlists = std::move(*moved);
                emit(std::move(seen));
            }
        });
    on<WatchlistManageNameUpdated>(
        [this](WatchlistManageNameUpdated e, State seen) -> QCoro::Task<void> {
            auto* loaded = std::get_if<Loaded>(&seen);
            if (!loaded)
                co_return;
            // The name lives in two places that must agree: `names` is what `statusOf` checks,
            // `changedWatchlists` is what a save sends. An unknown id changes neither.
            for (WatchManageNameInput& input : loaded->names) {
                if (input.id == e.id)
                    input = WatchManageNameInput::of(e.id, e.name);
            }
            for (Watchlist& watchlist : loaded->changedWatchlists) {
                if (watchlist.id == e.id)
                    watchlist.name = e.name;
            }
            loaded->status = statusOf(loaded->names);
            emit(std::move(seen));
        });
    on<WatchlistManageSave>(
        [this](WatchlistManageSave, State seen) { return _save(std::move(seen)); });
}

void WatchlistManageBloc::refreshList()
{
    if (m_list)
        m_list->add(WatchlistListBloc::RefreshRequested {});
}

QCoro::Task<void> WatchlistManageBloc::_started()
{
    // Size 0 asks for the watchlists in one page, as a save sends the order of the whole list.
    const Result<PaginatedResult<Watchlist>> page
        = co_await catchFailure(m_client->getWatchlists(m_patientId, 0));
    if (!page) {
        emit(WatchlistManageError {});
        co_return;
    }
    // The status is set to pure by hand: `of` makes dirty inputs, for which `statusOf` would not
    // give pure.
    Loaded loaded { page->results, page->results, {}, FormStatus::pure };
    for (const Watchlist& watchlist : page->results)
        loaded.names.append(WatchManageNameInput::of(watchlist.id, watchlist.name));
    emit(std::move(loaded));
}

QCoro::Task<void> WatchlistManageBloc::_deleted(qint64 watchlistId)
{
    const Result<void> deleted
        = co_await catchFailure(m_client->deleteWatchlist(m_patientId, watchlistId));
    // The state as it is now: renames and moves made meanwhile stay.
    State now = state();
    auto* loaded = std::get_if<Loaded>(&now);
    if (!loaded || !deleted) {
        emit(WatchlistManageError {});
        // The watchlist is gone from the back end even though there was no loaded page to take it
        // from.
        if (deleted)
            refreshList();
        co_return;
    }
    // Generic because the three lists hold two row types; all three must lose the id to stay in
    // step.
    const auto isDeleted = [&](const auto& row) { return row.id == watchlistId; };
    loaded->originalWatchlists.removeIf(isDeleted);
    loaded->changedWatchlists.removeIf(isDeleted);
    loaded->names.removeIf(isDeleted);
    // Deleting the one row with an empty name lifts invalid; deleting the last row gives pure.
    loaded->status = statusOf(loaded->names);
    emit(std::move(now));
    refreshList();
}

QCoro::Task<void> WatchlistManageBloc::_save(State seen)
{
    auto* loaded = std::get_if<Loaded>(&seen);
    if (!loaded)
        co_return;
    Loaded saved = std::move(*loaded);
    // While this state stands, drops and renames find no `Loaded` and are ignored, so they cannot
    // diverge from the copy in `saved`.
    emit(WatchlistManageLoading {});
    if (!saved.changedWatchlists.isEmpty()) {
        // A failure is shown; the list is refreshed anyway so that it shows what the back
        // end holds.
        co_await catchFailure(m_client->updateWatchlistOrder(
            m_patientId, idsOf(saved.changedWatchlists), saved.changedWatchlists));
        refreshList();
    }
    saved.originalWatchlists = saved.changedWatchlists;
    emit(std::move(saved));
}

} // namespace zqv

#include "moc_watchlist_manage_bloc.cpp"
