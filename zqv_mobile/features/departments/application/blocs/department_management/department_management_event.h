#pragma once

#include "core/models/value_record.h"
#include "features/diseases/data/models/disease_list/disease_list_model.h"

#include <QList>
#include <variant>

namespace zqv {

struct DepartmentManagementLoadRequested {
    ZQV_EMPTY_SUM_CASE(
        DepartmentManagementLoadRequested, "DepartmentManagementEvent", "loadRequested")
};

/// The diseases moved from the inactive pane to the active one, in the order the chooser
/// passed them.
struct DepartmentManagementMadeActive {
    QList<DiseaseListModel> disease;
    ZQV_SUM_CASE(DepartmentManagementMadeActive, "DepartmentManagementEvent", "madeActive")
    ZQV_FIELDS(field("disease", nullptr, &DepartmentManagementMadeActive::disease))
};

/// The diseases moved from the active pane to the inactive one.
struct DepartmentManagementMadeInactive {
    QList<DiseaseListModel> disease;
    ZQV_SUM_CASE(DepartmentManagementMadeInactive, "DepartmentManagementEvent", "madeInactive")
    ZQV_FIELDS(field("disease", nullptr, &DepartmentManagementMadeInactive::disease))
};

using DepartmentManagementEvent = std::variant<DepartmentManagementLoadRequested,
    DepartmentManagementMadeActive, DepartmentManagementMadeInactive>;

} // namespace zqv
