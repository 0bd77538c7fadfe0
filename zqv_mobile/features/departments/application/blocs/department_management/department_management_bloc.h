#pragma once

#include "core/blocs/bloc.h"
#include "features/departments/application/blocs/department_management/department_management_event.h"
#include "features/departments/application/blocs/department_management/department_management_state.h"

#include <memory>

namespace zqv {

class DepartmentsClient;

/// Which diseases of the catalogue one department tracks. Every move between the panes is
/// saved at once; the panes change when the back end has taken the move, on the state
/// current at that moment, so that overlapping moves all show. A refused move changes
/// nothing.
class DepartmentManagementBloc
    : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<DepartmentManagementEvent, DepartmentManagementState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the department management screen")

public:
    DepartmentManagementBloc(qint64 departmentId, std::shared_ptr<DepartmentsClient> client);

private:
    QCoro::Task<void> _loadRequested();
    QCoro::Task<void> _madeActive(DepartmentManagementMadeActive event);
    QCoro::Task<void> _madeInactive(DepartmentManagementMadeInactive event);
    /// Saves the move of `diseases` to the active pane (or out of it), then shows it.
    QCoro::Task<void> move(QList<DiseaseListModel> diseases, bool activate);

    qint64 m_departmentId;
    std::shared_ptr<DepartmentsClient> m_client;
};

} // namespace zqv
