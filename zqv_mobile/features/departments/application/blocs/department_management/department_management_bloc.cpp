/*
 * Keeps one department's diseases in three lists: all, active, and available, which is what a load
 * finds in `all` but not among the actives. A load fetches both lists and emits them afresh. A
 * move changes the back end first and then shifts the diseases between the two panes locally,
 * without a reload. The handlers are coroutines, so the state may change while they wait.
 */
#include "features/departments/application/blocs/department_management/department_management_bloc.h"

#include "core/errors/future_extensions.h"
#include "features/departments/data/api/departments_client.h"

namespace zqv {

namespace {

/// `list` with each disease of `added` after its present members, none twice.
void addOnce(QList<DiseaseListModel>& list, const QList<DiseaseListModel>& added)
{
    // Adding [B, C, C] to [A, B] gives [A, B, C].
    for (const DiseaseListModel& disease : added)
        if (!list.contains(disease))
            list.append(disease);
}

void removeAll(QList<DiseaseListModel>& list, const QList<DiseaseListModel>& removed)
{
    // Keeps the order of the rest; a disease that is not in the list is passed over.
    list.removeIf([&](const DiseaseListModel& d) { return removed.contains(d); });
}

BulkDiseasesModel bodyOf(const QList<DiseaseListModel>& diseases)
{
    // Only the ids travel, in the order given.
    BulkDiseasesModel body;
    for (const DiseaseListModel& disease : diseases)
        body.disease.append(disease.id);
    return body;
}

} // namespace

DepartmentManagementBloc::DepartmentManagementBloc(
    qint64 departmentId, std::shared_ptr<DepartmentsClient> client)
    : Bloc(DepartmentManagementInitial {})
    , m_departmentId(departmentId)
    , m_client(std::move(client))
{
    on<DepartmentManagementLoadRequested>(
        [this](DepartmentManagementLoadRequested) { return _loadRequested(); });
    on<DepartmentManagementMadeActive>(
        [this](DepartmentManagementMadeActive e) { return _madeActive(std::move(e)); });
    on<DepartmentManagementMadeInactive>(
        [this](DepartmentManagementMadeInactive e) { return _madeInactive(std::move(e)); });
}

QCoro::Task<void> DepartmentManagementBloc::_loadRequested()
{
    // Replaces the loaded panes, so a move whose answer arrives during the load finds none to
    // change.
    emit(DepartmentManagementLoading {});
    // A list that fails to load is shown (by catchFailure) and counts as empty.
    auto allCall = catchFailure(m_client->getAllDisease(m_departmentId));
    const Result<QList<DiseaseListModel>> all = co_await std::move(allCall);
    auto activeCall = catchFailure(m_client->getActiveDisease(m_departmentId));
    const Result<QList<DiseaseListModel>> actives = co_await std::move(activeCall);

    DepartmentManagementLoaded loaded;
    // Starting from empty lists, addOnce also drops repeats within an answer.
    addOnce(loaded.all, all.value_or(QList<DiseaseListModel> {}));
    addOnce(loaded.actives, actives.value_or(QList<DiseaseListModel> {}));
    // With all [A, B, C] and actives [B], available becomes [A, C]. If only the active list
    // failed, it equals `all`.
    for (const DiseaseListModel& disease : loaded.all)
        if (!loaded.actives.contains(disease))
            loaded.available.append(disease);
    emit(std::move(loaded));
}

QCoro::Task<void> DepartmentManagementBloc::_madeActive(DepartmentManagementMadeActive event)
{
    // The unqualified `move` is this class's own method, hence std::move for the standard one.
    // This is no coroutine itself; it passes on the task of `move`.
    return move(std::move(event.disease), true);
}

QCoro::Task<void> DepartmentManagementBloc::_madeInactive(DepartmentManagementMadeInactive event)
{
    return move(std::move(event.disease), false);
}

QCoro::Task<void> DepartmentManagementBloc::move(QList<DiseaseListModel> diseases, bool activate)
{
    // Without loaded panes nothing is sent.
    if (!std::holds_alternative<DepartmentManagementLoaded>(state()))
        co_return;
    const BulkDiseasesModel body = bodyOf(diseases);
    auto call = catchFailure(activate ? m_client->bulkPutDisease(m_departmentId, body)
                                      : m_client->bilkDeleteDisease(m_departmentId, body));
    // After a failed call the panes stay as they were, in line with the back end.
    if (!co_await std::move(call))
        co_return;
    // The panes as they are now: another move may have changed them meanwhile.
    const auto* current = std::get_if<DepartmentManagementLoaded>(&state());
    if (!current)
        co_return;
    // A copy, since `current` points into the state that emit replaces.
    DepartmentManagementLoaded next = *current;
    // Activating [A] with actives [B] and available [A, C] gives [B, A] and [C]; `all` does not
    // change. Repeating the same move leaves the panes as they are.
    addOnce(activate ? next.actives : next.available, diseases);
    removeAll(activate ? next.available : next.actives, diseases);
    emit(std::move(next));
}

} // namespace zqv

#include "moc_department_management_bloc.cpp"
