/*
 * Keeps the patient list in step with the search. A search change adds a refresh event, the
 * refresh sends the search as a query, and the answer becomes the loaded state. `stateEmitted`
 * then compares the new patients with those shown and updates the rows only from the first
 * difference. A generation counter lets only the newest request set the list, and the view type is
 * carried from state to state.
 */
#include "features/patients/application/blocs/patients_list/patients_list_bloc.h"

#include "core/errors/future_extensions.h"
#include "features/patients/data/api/patients_client.h"
#include "features/patients/presentation/widgets/patient_row_view.h"

namespace zqv {

PatientListQuery patientListQuery(const PatientsSearchState& search)
{
    QStringList statuses;
    // The query takes statuses as their wire strings, not as enum values.
    for (AnalysisStatus status : search.statuses)
        statuses.append(wireString(status));
    return { search.searchTerm, search.diseaseIds, search.drugIds, statuses };
}

PatientsListBloc::PatientsListBloc(
    std::shared_ptr<PatientsClient> client, PatientsSearchBloc* search)
    : Bloc(PatientsListInitial {})
    , m_client(std::move(client))
    , m_search(search)
{
    on<PatientsListRefreshRequested>([this](PatientsListRefreshRequested) { return _refresh(); });
    on<PatientsListChangeView>([this](PatientsListChangeView e) -> QCoro::Task<void> {
        emit(withViewType(state(), e.view));
        co_return;
    });
    // Without a search the list still works; it refreshes on request only and asks with an empty
    // search.
    if (!search)
        return;
    // Taken before listening, so that the first change is compared with the search as it really
    // was.
    m_seen = search->state();
    keep(search->listen([this](const PatientsSearchState& next) {
        // Reloads unless the search was empty and still is. Clearing a filter does reload, because
        // the state before it was not empty.
        const bool reload = !(next.isEmpty() && m_seen.isEmpty());
        m_seen = next;
        if (reload)
            add(PatientsListRefreshRequested {});
    }));
}

QString PatientsListBloc::stateCase() const
{
    return std::visit([](const auto& s) { return QString::fromUtf8(s.caseName); }, state());
}

QString PatientsListBloc::viewType() const
{
    return enumName(viewTypeOf(state()));
}

void PatientsListBloc::stateEmitted(const PatientsListState&, const PatientsListState& current)
{
    const auto* loaded = std::get_if<PatientsListLoaded>(&current);
    if (!loaded)
        return; // the rows stay while a request is under way; the screen shows its loader
    const QList<Patient>& next = loaded->patients;
    // Counts the equal rows at the start. Shown A, B, C and next A, B, D, E give 2, and the tail
    // is D, E; next A, B also gives 2, with an empty tail that drops C.
    qsizetype keep = 0;
    while (keep < m_shown.size() && keep < next.size() && m_shown[keep] == next[keep])
        ++keep;
    // Both lengths must match, or a list that only shrank would be taken for unchanged.
    if (keep == next.size() && keep == m_shown.size())
        return;
    QVariantList tail;
    tail.reserve(next.size() - keep);
    for (qsizetype i = keep; i < next.size(); ++i)
        tail.append(patientRowView(next[i]));
    m_shown = next;
    m_rows.update(keep, std::move(tail), false);
}

QCoro::Task<void> PatientsListBloc::_refresh()
{
    const quint64 generation = ++m_generation;
    emit(PatientsListLoading { viewTypeOf(state()) });
    // Read when the refresh runs, so the request uses the search as it is now and not as it was
    // when the event was added.
    const PatientsSearchState search = m_search ? m_search->state() : PatientsSearchState {};
    Result<QList<PatientListModel>> answer
        = co_await catchFailure(m_client->getAll(patientListQuery(search)));
    if (generation != m_generation)
        co_return; // a newer request owns the list
    // Stays empty when the request failed, so the loaded state then has no patients and the old
    // rows are removed.
    QList<Patient> patients;
    if (answer) {
        patients.reserve(answer->size());
        for (PatientListModel& row : *answer)
            patients.append(std::move(row));
    }
    // The view type is read again after the wait, so a change of view made meanwhile is kept.
    emit(PatientsListLoaded { std::move(patients), viewTypeOf(state()) });
}

} // namespace zqv

#include "moc_patients_list_bloc.cpp"
