/*
 * Turns each search event into the next search state. A mode change and a clear start from a fresh
 * state, while the term and the picks take the state handed to the handler and overwrite one field
 * of it.
 */
#include "features/patients/application/blocs/patients_search/patients_search_bloc.h"

namespace zqv {

PatientsSearchBloc::PatientsSearchBloc()
    : Bloc(PatientsSearchState {})
{
    using S = PatientsSearchState;
    on<PatientsSearchChangeMode>([this](PatientsSearchChangeMode e) -> QCoro::Task<void> {
        // Naming the mode alone leaves the term and the lists empty: "lee" in name mode becomes
        // drug mode with no criterion.
        emit(S { .mode = e.mode });
        co_return;
    });
    on<PatientsSearchSearch>([this](PatientsSearchSearch e, S seen) -> QCoro::Task<void> {
        seen.searchTerm = e.term;
        emit(std::move(seen));
        co_return;
    });
    on<PatientsSearchDiseaseSelected>(
        [this](PatientsSearchDiseaseSelected e, S seen) -> QCoro::Task<void> {
            // Assigns a list of one instead of appending: picking 4 and then 9 leaves 9 alone.
            seen.diseaseIds = { e.diseaseId };
            emit(std::move(seen));
            co_return;
        });
    on<PatientsSearchDrugSelected>(
        [this](PatientsSearchDrugSelected e, S seen) -> QCoro::Task<void> {
            seen.drugIds = { e.drugId };
            emit(std::move(seen));
            co_return;
        });
    on<PatientsSearchStatusSelected>(
        [this](PatientsSearchStatusSelected e, S seen) -> QCoro::Task<void> {
            seen.statuses = { e.status };
            emit(std::move(seen));
            co_return;
        });
    on<PatientsSearchClear>([this](PatientsSearchClear, S seen) -> QCoro::Task<void> {
        emit(S { .mode = seen.mode });
        co_return;
    });
}

QVariantList PatientsSearchBloc::statusOptions() const
{
    QVariantList options;
    // Follows the order of the traits table, so the first option pairs "awaitingSample" with
    // "Awaiting Sample".
    for (const auto& value : EnumTraits<AnalysisStatus>::values)
        options.append(QVariantMap { { QStringLiteral("status"), enumName(value.value) },
            { QStringLiteral("label"), wireString(value.value) } });
    return options;
}

} // namespace zqv

#include "moc_patients_search_bloc.cpp"
