/*
 * Loads the patient's drugs once and then filters them by therapeutic area without asking the back
 * end again. The loaded state keeps the full drug list beside the groups on show, and each change
 * of area rebuilds those groups from the full list. The area names offered to the user are derived
 * from the same state.
 */
#include "features/patients/application/blocs/patient_drug_list/patient_drug_list_bloc.h"

#include "core/errors/future_extensions.h"
#include "features/drugs/data/api/drugs_client.h"
#include "features/patients/application/group_results.h"
#include "features/patients/data/api/patients_client.h"

namespace zqv {

namespace {

// Filters first and groups second, so a level that occurs only in other areas gives no empty
// group. The area must match exactly, letter case included.
QList<PatientDrugGroup> drugGroupsOfArea(const QList<PatientDrugList>& drugs, const QString& area)
{
    QList<PatientDrugList> shown;
    for (const PatientDrugList& drug : drugs)
        if (drug.therapeuticArea == area)
            shown.append(drug);
    QList<PatientDrugGroup> groups;
    for (auto& [level, rows] : groupResults(
             shown, [](const PatientDrugList& row) { return row.clinicalRecommendationLevel; }))
        groups.append({ level, std::move(rows) });
    return groups;
}

} // namespace

PatientDrugListBloc::PatientDrugListBloc(
    qint64 patientId, std::shared_ptr<DrugsClient> drugs, std::shared_ptr<PatientsClient> patients)
    : Bloc(PatientDrugListInitial {})
    , m_patientId(patientId)
    , m_drugs(std::move(drugs))
    , m_patients(std::move(patients))
{
    on<PatientDrugListStarted>([this](PatientDrugListStarted) { return _started(); });
    on<PatientDrugListRefreshRequested>(
        [this](PatientDrugListRefreshRequested e, PatientDrugListState s) {
            return _refreshRequested(std::move(e), std::move(s));
        });
}

QStringList PatientDrugListBloc::areaChoices() const
{
    const auto* loaded = std::get_if<PatientDrugListLoaded>(&state());
    if (!loaded)
        return {};
    QStringList choices;
    for (const DrugTherapeuticArea& area : loaded->therapeuticAreas)
        choices.append(area.name);
    // Catalogue areas Cardiology and Oncology with drugs in Oncology, Neurology and Neurology give
    // Cardiology, Oncology, Neurology: the check runs against the growing list, so an added area
    // is not repeated.
    for (const PatientDrugList& drug : loaded->allDrugs)
        if (!choices.contains(drug.therapeuticArea))
            choices.append(drug.therapeuticArea);
    return choices;
}

QStringList PatientDrugListBloc::areaSuggestions(const QString& typed) const
{
    // The text may occur anywhere in a name: "card" finds Cardiology, and so does "LOGY".
    return areaChoices().filter(typed, Qt::CaseInsensitive);
}

QCoro::Task<void> PatientDrugListBloc::_started()
{
    emit(PatientDrugListLoading {});
    Result<PaginatedResult<DrugTherapeuticArea>> areas
        = co_await catchFailure(m_drugs->getAllTherapeuticAreas());
    Result<QList<PatientDrugList>> drugs = co_await catchFailure(m_patients->getDrugs(m_patientId));
    // Only the drugs are essential. If the areas alone failed, the list is still shown and the
    // choices come from the drugs.
    if (!drugs)
        co_return;
    PatientDrugListLoaded loaded;
    // `first()` needs a non-empty list, hence the check; without drugs the filter is empty and
    // there are no groups.
    loaded.therapeuticAreaFilter = drugs->isEmpty() ? QString() : drugs->first().therapeuticArea;
    loaded.displayedDrugs = drugGroupsOfArea(*drugs, loaded.therapeuticAreaFilter);
    if (areas)
        loaded.therapeuticAreas = std::move(areas->results);
    // Moved last, because the filter and the groups above are still read from `drugs`.
    loaded.allDrugs = std::move(*drugs);
    emit(std::move(loaded));
}

QCoro::Task<void> PatientDrugListBloc::_refreshRequested(
    PatientDrugListRefreshRequested event, PatientDrugListState seen)
{
    auto* loaded = std::get_if<PatientDrugListLoaded>(&seen);
    // `seen` is this call's own copy of the state, so it can be edited in place and emitted.
    // Without drugs there is nothing to filter and the state stays as it is.
    if (!loaded || loaded->allDrugs.isEmpty())
        co_return;
    // Has to come before the next line, which moves the area name out of the event.
    loaded->displayedDrugs = drugGroupsOfArea(loaded->allDrugs, event.therapeuticAreaFilter);
    loaded->therapeuticAreaFilter = std::move(event.therapeuticAreaFilter);
    emit(std::move(*loaded));
}

} // namespace zqv

#include "moc_patient_drug_list_bloc.cpp"
