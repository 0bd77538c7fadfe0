/*
 * Runs the form that creates or edits one watchlist, turning its events into state changes and
 * back-end requests. A handler gets the state as `seen`, changes and emits it, and after a wait
 * starts again from `state()`, since other events may have changed that meanwhile. Before touching
 * the form after a wait, it compares the `m_form` number it took earlier with the current one. A
 * successful change refreshes the list of watchlists even when the form has moved on.
 */
#include "features/watchlists/application/blocs/watchlist_create_update/watchlist_create_update_bloc.h"

#include "core/errors/future_extensions.h"
#include "features/drugs/data/api/drugs_client.h"
#include "features/watchlists/application/blocs/watchlist_list/watchlist_list_bloc.h"
#include "features/watchlists/application/reorder.h"
#include "features/watchlists/data/api/watchlists_client.h"

namespace zqv {

WatchlistCreateUpdateBloc::WatchlistCreateUpdateBloc(std::shared_ptr<WatchlistsClient> client,
    std::shared_ptr<DrugsClient> drugs, WatchlistListBloc* list, qint64 patientId)
    : Bloc(State {})
    , m_client(std::move(client))
    , m_drugs(std::move(drugs))
    , m_list(list)
    , m_patientId(patientId)
{
    on<WatchlistLoadRequested>([this](WatchlistLoadRequested e, State seen) {
        return _loadRequested(e.watchlistId, std::move(seen));
    });
    on<WatchlistFormReset>([this](WatchlistFormReset, State seen) -> QCoro::Task<void> {
        startForm(seen);
        seen.watchlistId.reset();
        emit(std::move(seen));
        co_return;
    });
    on<WatchlistNameChanged>([this](WatchlistNameChanged e, State seen) -> QCoro::Task<void> {
        seen.name = WatchlistNameInput::dirty(e.name);
        seen.status = e.name.isEmpty() ? FormStatus::invalid : FormStatus::valid;
        emit(std::move(seen));
        co_return;
    });
    on<WatchlistItemsReordered>([this](WatchlistItemsReordered e, State seen) -> QCoro::Task<void> {
        // With ids 7, 8, 9, a drop from 0 to 3 takes out 7 and inserts it at 3 - 1 = 2, giving 8,
        // 9, 7. Nothing is sent until `WatchlistSaveOrder`.
        if (auto items = reorderedRows(seen.items, e.oldIndex, e.newIndex)) {
            seen.items = std::move(*items);
            emit(std::move(seen));
        }
        co_return;
    });
    on<WatchlistSaveOrder>([this](WatchlistSaveOrder e, State seen) {
        return _saveOrder(e.watchlistId, idsOf(seen.items));
    });
    on<WatchlistSubmit>([this](WatchlistSubmit, State seen) { return _submit(std::move(seen)); });
    on<WatchlistSymbolAdded>([this](WatchlistSymbolAdded e, State seen) {
        // A picked product is refused while `isLoading` is set; a scanned one (`false` below) is
        // sent regardless.
        return _add(e.drug.upc, true, std::move(seen));
    });
    on<WatchlistSymbolAddedByUpc>([this](WatchlistSymbolAddedByUpc e, State seen) {
        return _add(e.upc, false, std::move(seen));
    });
    on<WatchlistSymbolRemoved>([this](WatchlistSymbolRemoved e, State seen) {
        return _remove(e.drugId, std::move(seen));
    });
}

void WatchlistCreateUpdateBloc::fetchScannedProduct(const QString& upc)
{
    launch([this, upc]() -> QCoro::Task<void> {
        const Result<DrugProduct> product = co_await catchFailure(m_drugs->getProduct(upc), false);
        // The bloc may have been closed during the wait. The form number is not checked, as the
        // product goes out by signal and leaves the state alone.
        if (product && !isClosed())
            Q_EMIT scannedProductFetched(toVariant(*product));
    });
}

void WatchlistCreateUpdateBloc::startForm(State& state)
{
    // Handlers that took the earlier number now fail `stillShows`: a load begun under 1 is dropped
    // once this makes it 2. The caller sets `watchlistId` and emits the state.
    ++m_form;
    state.name = WatchlistNameInput::initial();
    state.items.clear();
    state.oldName.clear();
    // What still runs belongs to the form left: it no longer holds this one back.
    state.isLoading = false;
}

void WatchlistCreateUpdateBloc::refreshList()
{
    if (m_list)
        m_list->add(WatchlistListBloc::RefreshRequested {});
}

QCoro::Task<void> WatchlistCreateUpdateBloc::_loadRequested(qint64 watchlistId, State seen)
{
    // Another watchlist starts an empty form: nothing of the previous one may be shown (or
    // sent) under this id. A reload of the one shown keeps the form until the answers come.
    if (seen.watchlistId != watchlistId)
        startForm(seen);
    // Taken after `startForm`: the number before it would make this load drop its own answers.
    const quint64 form = m_form;
    seen.watchlistId = watchlistId;
    emit(std::move(seen));

    const Result<Watchlist> watchlist
        = co_await catchFailure(m_client->getWatchlist(m_patientId, watchlistId));
    if (!watchlist || !stillShows(form))
        co_return;
    State next = state();
    next.name = WatchlistNameInput::dirty(watchlist->name);
    next.oldName = watchlist->name;
    emit(std::move(next));

    // Size 0 asks for the products in one page. A saved order is made of the items held here, so a
    // partial page would give a partial order.
    const Result<PaginatedResult<WatchlistItem>> page
        = co_await catchFailure(m_client->getItemsForWorklist(m_patientId, watchlistId, 0));
    if (!stillShows(form))
        co_return;
    next = state();
    // A failed request leaves the items as they are. `isLoading`, still set by an `_add` that
    // asked for this reload, ends here either way.
    if (page)
        next.items = page->results;
    next.isLoading = false;
    emit(std::move(next));
}

QCoro::Task<void> WatchlistCreateUpdateBloc::_submit(State seen)
{
    if (!passedValidation(seen.status) || seen.status == FormStatus::submissionInProgress)
        co_return;
    // Copied before `seen` is moved away. `editedId` also decides below how the answer is used,
    // whatever id the state holds by then.
    const quint64 form = m_form;
    const std::optional<qint64> editedId = seen.watchlistId;
    const QString sent = seen.name.value;
    seen.status = FormStatus::submissionInProgress;
    emit(std::move(seen));

    // The call is named first: GCC 12 frees a conditional's temporary task inside a
    // co_await expression while the task still runs.
    QCoro::Task<Watchlist> call = editedId ? m_client->updateWatchlist(m_patientId, *editedId, sent)
                                           : m_client->createWatchlist(m_patientId, sent);
    const Result<Watchlist> answer = co_await catchFailure(std::move(call));
    // Done before the form check: the back end has changed even if this form was left.
    if (answer)
        refreshList();
    if (!stillShows(form))
        co_return;
    State next = state();
    if (!answer) {
        next.status = FormStatus::submissionFailure;
        emit(std::move(next));
        co_return;
    }
    if (editedId) {
        next.name = WatchlistNameInput::dirty(answer->name);
        next.oldName = answer->name;
    } else {
        // With the id set, the next submit updates this watchlist instead of creating a second
        // one, and products can be added.
        next.watchlistId = answer->id;
        // The name as it stands now: what was sent, unless the user typed on meanwhile.
        next.oldName = next.name.value;
    }
    next.status = FormStatus::submissionSuccess;
    emit(std::move(next));
}

QCoro::Task<void> WatchlistCreateUpdateBloc::_saveOrder(qint64 watchlistId, QList<qint64> itemIds)
{
    const Result<void> saved = co_await catchFailure(
        m_client->updateWatchlistDrugsOrder(m_patientId, watchlistId, std::move(itemIds)));
    if (saved)
        refreshList();
}

QCoro::Task<void> WatchlistCreateUpdateBloc::_add(QString upc, bool refusedWhileLoading, State seen)
{
    // A new watchlist has no id until a submit has succeeded, so before that there is nothing to
    // add to.
    if (!seen.watchlistId || (refusedWhileLoading && seen.isLoading))
        co_return;
    const quint64 form = m_form;
    const qint64 watchlistId = *seen.watchlistId;
    seen.isLoading = true;
    emit(std::move(seen));

    const Result<void> added
        = co_await catchFailure(m_client->addItemToWatchlist(m_patientId, watchlistId, upc));
    if (added) {
        refreshList();
        // The answer carries no item, so the new row has to come from a reload.
        if (stillShows(form)) {
            Q_EMIT productAdded(upc);
            add(WatchlistLoadRequested { watchlistId });
        }
    } else if (stillShows(form)) {
        State next = state();
        next.isLoading = false;
        emit(std::move(next));
    }
}

QCoro::Task<void> WatchlistCreateUpdateBloc::_remove(qint64 itemId, State seen)
{
    if (!seen.watchlistId || seen.isLoading)
        co_return;
    const quint64 form = m_form;
    const qint64 watchlistId = *seen.watchlistId;
    // Looked up before the request, while the row is still at hand; it stays empty if no item has
    // this id.
    QString name;
    for (const WatchlistItem& item : seen.items) {
        if (item.id == itemId)
            name = item.name;
    }
    seen.isLoading = true;
    emit(std::move(seen));

    const Result<void> removed = co_await catchFailure(
        m_client->removeItemFromWatchlist(m_patientId, watchlistId, itemId));
    if (removed)
        refreshList();
    if (!stillShows(form))
        co_return;
    // The row is removed by id from the current items, as a drop during the wait may have moved
    // it.
    State next = state();
    if (removed)
        next.items.removeIf([&](const WatchlistItem& item) { return item.id == itemId; });
    next.isLoading = false;
    emit(std::move(next));
    if (removed)
        Q_EMIT productRemoved(itemId, name);
}

} // namespace zqv

#include "moc_watchlist_create_update_bloc.cpp"
