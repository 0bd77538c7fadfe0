/*
 * Turns each loaded search state that has a watchlist selected into one request for the drug, and
 * publishes the answer as a result state. The listener on the search holder only sends an event;
 * its handler emits loading, awaits the client and then emits loaded. A later check can start
 * while an earlier one is waiting, so they share a generation counter that decides whose answer is
 * published.
 */
#include "features/drugs_interaction/application/blocs/drug_watchlist_interaction/drug_watchlist_interaction_bloc.h"

#include "core/errors/future_extensions.h"
#include "features/drugs_interaction/application/blocs/drug_drug_interaction_search/drug_drug_interaction_search_bloc.h"
#include "features/drugs_interaction/application/blocs/show_more_flags.h"
#include "features/drugs_interaction/data/api/drugs_interaction_client.h"

namespace zqv {

DrugWatchlistInteractionBloc::DrugWatchlistInteractionBloc(qint64 drugId,
    std::shared_ptr<DrugsInteractionClient> client, DrugDrugInteractionSearchBloc* search)
    : Bloc(DrugWatchlistInteractionInitial {})
    , m_drugId(drugId)
    , m_client(std::move(client))
    , m_search(search)
{
    on<DrugWatchlistInteractionWatchlistSelected>(
        [this](DrugWatchlistInteractionWatchlistSelected e) { return _watchlistSelected(e); });
    on<DrugWatchlistInteractionShowMore>([this](DrugWatchlistInteractionShowMore e,
                                             DrugWatchlistInteractionState s) -> QCoro::Task<void> {
        using Loaded = DrugWatchlistInteractionLoaded;
        // With flags {false, false}, row 1 gives {false, true}; row 2, or a state that is not
        // loaded, emits nothing.
        if (auto next = withShowMoreToggled<Loaded>(std::move(s), e.ddiIndex))
            emit(std::move(*next));
        co_return;
    });
    keep(search->listenLoaded([this](const DrugDrugInteractionSearchLoaded& loaded) {
        if (loaded.selectedWatchlistId)
            add(DrugWatchlistInteractionWatchlistSelected { *loaded.selectedWatchlistId });
    }));
}

QCoro::Task<void> DrugWatchlistInteractionBloc::_watchlistSelected(
    DrugWatchlistInteractionWatchlistSelected event)
{
    // Taken before the await: if check 1 is waiting when check 2 starts, m_generation becomes 2
    // and check 1 stops at the comparison below.
    const quint64 generation = ++m_generation;
    // The event carries no term, so it is read here; a search holder already destroyed counts as
    // an empty term.
    const QString term = m_search ? m_search->searchTerm() : QString();
    emit(DrugWatchlistInteractionLoading {});
    const Result<QList<DrugsInteraction>> found = co_await catchFailure(
        m_client->getInteratcionsWithWatchlist(m_drugId, event.watchlistId, term));
    if (generation != m_generation)
        co_return; // a newer check owns the result
    if (!found) {
        emit(DrugWatchlistInteractionLoaded { {}, {}, true });
        co_return;
    }
    const qsizetype rows = found->size();
    // One flag per finding keeps both lists equally long, as toggling by row index needs.
    emit(DrugWatchlistInteractionLoaded { *found, QList<bool>(rows, false), false });
}

} // namespace zqv

#include "moc_drug_watchlist_interaction_bloc.cpp"
