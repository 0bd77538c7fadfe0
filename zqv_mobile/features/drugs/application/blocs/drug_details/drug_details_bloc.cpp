/*
 * Fetches a drug per request and emits loading, then the drug or an error. A counter shared by the
 * running requests decides whose answer may still be shown.
 */
#include "features/drugs/application/blocs/drug_details/drug_details_bloc.h"

#include "core/errors/future_extensions.h"
#include "features/drugs/data/api/drugs_client.h"

namespace zqv {

DrugDetailsBloc::DrugDetailsBloc(DrugsClient& client)
    : Bloc(DrugDetailsInitial {})
    , m_client(client)
{
    on<DrugDetailsEventDrugRequested>(
        [this](DrugDetailsEventDrugRequested event, DrugDetailsState seen) {
            return drugRequested(event, std::move(seen));
        });
}

QCoro::Task<void> DrugDetailsBloc::drugRequested(
    DrugDetailsEventDrugRequested event, DrugDetailsState seen)
{
    // Comes before the counter step, so repeating the loaded drug outdates no request.
    if (const auto* loaded = std::get_if<DrugDetailsLoaded>(&seen);
        loaded && loaded->drug.id == event.drugId)
        co_return;
    const quint64 generation = ++m_generation;
    emit(DrugDetailsLoading {});
    Result<Drug> drug = co_await catchFailure(m_client.get(event.drugId));
    // If drug 7 took generation 1 and drug 9 then took 2, the answer for 7 emits nothing.
    if (generation != m_generation)
        co_return; // a later request owns the state now
    if (drug)
        emit(DrugDetailsLoaded { std::move(*drug) });
    else
        emit(DrugDetailsError {});
}

} // namespace zqv

#include "moc_drug_details_bloc.cpp"
