/*
 * Holds the choice between a watchlist and a custom term for the interaction search. The start
 * event loads the patient's watchlists and ends in a loaded or an error state; the other events
 * each edit one field of a loaded state. Other holders follow along through listenLoaded or read
 * the current term. Edits that arrive before loading has finished, or after it has failed, are
 * dropped.
 */
#include "features/drugs_interaction/application/blocs/drug_drug_interaction_search/drug_drug_interaction_search_bloc.h"

#include "core/errors/future_extensions.h"
#include "features/watchlists/data/api/watchlists_client.h"

namespace zqv {

using SearchLoaded = DrugDrugInteractionSearchLoaded;

// Empty when nobody is signed in or the account has no patients, which the start handler treats as
// having no watchlists to load.
std::optional<qint64> firstPatientIdOf(const AuthState& auth)
{
    const auto* signedIn = std::get_if<AuthAuthenticated>(&auth);
    if (!signedIn || signedIn->account.patients.isEmpty())
        return std::nullopt;
    return signedIn->account.patients.first();
}

DrugDrugInteractionSearchBloc::DrugDrugInteractionSearchBloc(
    std::optional<qint64> patientId, std::shared_ptr<WatchlistsClient> client)
    : Bloc(DrugDrugInteractionSearchInitial {})
    , m_patientId(patientId)
    , m_client(std::move(client))
{
    on<DrugDrugInteractionSearchStarted>(
        [this](DrugDrugInteractionSearchStarted) { return _started(); });
    on<DrugDrugInteractionSearchWatchlistSelected>(
        [this](DrugDrugInteractionSearchWatchlistSelected e,
            DrugDrugInteractionSearchState s) -> QCoro::Task<void> {
            editLoaded(s, [&](SearchLoaded& l) { l.selectedWatchlistId = e.watchlistId; });
            co_return;
        });
    on<DrugDrugInteractionSearchCustomDrugSelected>(
        [this](DrugDrugInteractionSearchCustomDrugSelected,
            DrugDrugInteractionSearchState s) -> QCoro::Task<void> {
            // Clearing the id is what switches to the custom mode; the term already typed stays.
            editLoaded(s, [](SearchLoaded& l) { l.selectedWatchlistId.reset(); });
            co_return;
        });
    on<DrugDrugInteractionSearchTermChanged>(
        [this](DrugDrugInteractionSearchTermChanged e,
            DrugDrugInteractionSearchState s) -> QCoro::Task<void> {
            editLoaded(s, [&](SearchLoaded& l) { l.searchTerm = e.searchTerm; });
            co_return;
        });
}

QString DrugDrugInteractionSearchBloc::searchTerm() const
{
    // Any state other than loaded has no term and reads as an empty string.
    const auto* loaded = std::get_if<SearchLoaded>(&state());
    return loaded ? loaded->searchTerm : QString();
}

Subscription DrugDrugInteractionSearchBloc::listenLoaded(
    std::function<void(const SearchLoaded&)> listener)
{
    // The listener is moved into the closure, which owns it for as long as the subscription needs
    // it. Initial and error states are filtered out before the call.
    return listen([listener = std::move(listener)](const DrugDrugInteractionSearchState& state) {
        if (const auto* loaded = std::get_if<SearchLoaded>(&state))
            listener(*loaded);
    });
}

// Works on a copy of the state the event saw, so an edit changes its own field and carries the
// others over. The template is defined in this source file, so it can be used only here.
template <class Edit>
void DrugDrugInteractionSearchBloc::editLoaded(
    const DrugDrugInteractionSearchState& seen, Edit edit)
{
    const auto* loaded = std::get_if<SearchLoaded>(&seen);
    if (!loaded)
        return;
    SearchLoaded next = *loaded;
    edit(next);
    emit(std::move(next));
}

QCoro::Task<void> DrugDrugInteractionSearchBloc::_started()
{
    // Once only: a second start would load the watchlists again and reset the choice.
    if (std::exchange(m_started, true))
        co_return;
    // Without a patient there is nothing to fetch, so the holder goes straight to a loaded state
    // and terms can be entered.
    if (!m_patientId) {
        emit(SearchLoaded {});
        co_return;
    }
    const Result<PaginatedResult<Watchlist>> page
        = co_await catchFailure(m_client->getWatchlists(*m_patientId, 0));
    if (!page) {
        emit(DrugDrugInteractionSearchError {});
        co_return;
    }
    // The first watchlist is preselected. With an empty result the id stays unset, which is the
    // custom mode.
    std::optional<qint64> first;
    if (!page->results.isEmpty())
        first = page->results.first().id;
    emit(SearchLoaded { page->results, first, QString() });
}

} // namespace zqv

#include "moc_drug_drug_interaction_search_bloc.cpp"
