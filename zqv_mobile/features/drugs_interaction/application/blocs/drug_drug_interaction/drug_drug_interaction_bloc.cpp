/*
 * Checks one drug for interactions with the catalogue drugs that match a search term. Loaded
 * states of the search holder trigger a Searched event, whose handler fetches and checks the first
 * page; NextRequested appends further pages, and ShowMore toggles one row. A generation counter,
 * raised by each search, is compared after every wait in these handlers, so that only the latest
 * search may emit rows.
 */
#include "features/drugs_interaction/application/blocs/drug_drug_interaction/drug_drug_interaction_bloc.h"

#include "core/errors/future_extensions.h"
#include "features/drugs/data/api/drugs_client.h"
#include "features/drugs_interaction/application/blocs/drug_drug_interaction_search/drug_drug_interaction_search_bloc.h"
#include "features/drugs_interaction/application/blocs/show_more_flags.h"
#include "features/drugs_interaction/data/api/drugs_interaction_client.h"

namespace zqv {

using CustomLoaded = DrugDrugInteractionLoaded;

DrugDrugInteractionBloc::DrugDrugInteractionBloc(std::shared_ptr<DrugsClient> drugs, qint64 drugId,
    std::shared_ptr<DrugsInteractionClient> interactions, DrugDrugInteractionSearchBloc* search)
    : Bloc(DrugDrugInteractionInitial {})
    , m_drugs(std::move(drugs))
    , m_drugId(drugId)
    , m_interactions(std::move(interactions))
    , m_search(search)
{
    on<DrugDrugInteractionSearched>([this](DrugDrugInteractionSearched) { return _searched(); });
    on<DrugDrugInteractionNextRequested>(
        [this](DrugDrugInteractionNextRequested, DrugDrugInteractionState s) {
            return _nextRequested(std::move(s));
        });
    on<DrugDrugInteractionShowMore>(
        [this](DrugDrugInteractionShowMore e, DrugDrugInteractionState s) -> QCoro::Task<void> {
            // Nothing is emitted when the helper returns no new state.
            if (auto next = withShowMoreToggled<CustomLoaded>(std::move(s), e.ddiIndex))
                emit(std::move(*next));
            co_return;
        });
    keep(search->listenLoaded([this](const DrugDrugInteractionSearchLoaded& loaded) {
        // An unset watchlist id means the custom mode. A term of two characters starts no search;
        // a third one does.
        if (!loaded.selectedWatchlistId && loaded.searchTerm.size() >= minimumTermLength)
            add(DrugDrugInteractionSearched {});
    }));
}

QString DrugDrugInteractionBloc::searchTerm() const
{
    // The search holder is tracked by a QPointer, so the term is empty once that holder is
    // destroyed.
    return m_search ? m_search->searchTerm() : QString();
}

// The term is taken by value because the coroutine outlives the call and needs its own copy across
// the waits. The count returned is that of the matching drugs, not of the interactions found.
QCoro::Task<DrugDrugInteractionBloc::Checked> DrugDrugInteractionBloc::check(
    QString term, qint64 page, qint64 pageSize)
{
    const PaginatedResult<DrugList> found = co_await m_drugs->getAll(term, page, pageSize);
    QList<DrugPair> pairs;
    pairs.reserve(found.results.size());
    for (const DrugList& drug : found.results)
        pairs.append({ m_drugId, drug.id });
    // Awaited apart: GCC 12 destroys a co_await's result too early inside a braced
    // initialiser.
    QList<DrugsInteraction> interactions = co_await m_interactions->getInteratcions(pairs);
    co_return Checked { std::move(interactions), found.count };
}

QCoro::Task<void> DrugDrugInteractionBloc::_searched()
{
    // Raised before the first wait, so any search or page already under way finds itself outdated
    // when it resumes.
    const quint64 generation = ++m_generation;
    const QString term = searchTerm();
    emit(DrugDrugInteractionLoading {});
    const Result<Checked> checked = co_await catchFailure(check(term, 1, 0));
    if (generation != m_generation)
        co_return; // a newer search owns the result
    if (!checked) {
        // With no rows and a count of 0, canLoadMore() is false, so a failed first page cannot be
        // paged on.
        emit(CustomLoaded { {}, {}, 1, 0, true });
        co_return;
    }
    const qsizetype rows = checked->interactions.size();
    emit(
        CustomLoaded { checked->interactions, QList<bool>(rows, false), 1, checked->count, false });
}

QCoro::Task<void> DrugDrugInteractionBloc::_nextRequested(DrugDrugInteractionState seen)
{
    const auto* from = std::get_if<CustomLoaded>(&seen);
    // The marker holds a generation, not a plain flag: a page still loading for search 3 does not
    // block paging for search 4.
    if (!from || !from->canLoadMore() || m_pageLoadingFor == m_generation)
        co_return;
    const quint64 generation = m_generation;
    m_pageLoadingFor = generation;
    const qint64 page = from->page + 1;
    const Result<Checked> checked = co_await catchFailure(check(searchTerm(), page, nextPageSize));
    // The marker is left alone on this path, since by now it may belong to a page of the newer
    // search.
    if (generation != m_generation)
        co_return; // a newer search has replaced the rows
    m_pageLoadingFor.reset();
    // From the state now, not the one seen: flags toggled meanwhile stay.
    CustomLoaded next = std::get<CustomLoaded>(state());
    if (!checked) {
        // The rows held stay; paging stops so that the failure is not asked for again.
        next.count = next.drugsInteractions.size();
        next.failed = true;
    } else {
        next.page = page;
        next.count = checked->count;
        next.drugsInteractions.append(checked->interactions);
        // One unset flag per new row keeps both lists equally long, as the shared index requires.
        next.drugsInteractionsShowMore.append(QList<bool>(checked->interactions.size(), false));
    }
    emit(std::move(next));
}

} // namespace zqv

#include "moc_drug_drug_interaction_bloc.cpp"
