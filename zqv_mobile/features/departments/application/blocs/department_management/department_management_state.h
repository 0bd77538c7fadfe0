#pragma once

#include "core/models/value_record.h"
#include "features/diseases/data/models/disease_list/disease_list_model.h"

#include <QList>
#include <variant>

namespace zqv {

struct DepartmentManagementInitial {
    ZQV_EMPTY_SUM_CASE(DepartmentManagementInitial, "DepartmentManagementState", "initial")
};

struct DepartmentManagementLoading {
    ZQV_EMPTY_SUM_CASE(DepartmentManagementLoading, "DepartmentManagementState", "loading")
};

/// The department's diseases in two panes. Each list is a set that keeps the order in which
/// its members came: `all` as the back end listed every disease offered, `actives` the
/// active ones, `available` the members of `all` that are not active.
struct DepartmentManagementLoaded {
    QList<DiseaseListModel> all;
    QList<DiseaseListModel> actives;
    QList<DiseaseListModel> available;
    ZQV_SUM_CASE(DepartmentManagementLoaded, "DepartmentManagementState", "loaded")
    ZQV_FIELDS(field("all", nullptr, &DepartmentManagementLoaded::all),
        field("actives", nullptr, &DepartmentManagementLoaded::actives),
        field("available", nullptr, &DepartmentManagementLoaded::available))
};

using DepartmentManagementState = std::variant<DepartmentManagementInitial,
    DepartmentManagementLoading, DepartmentManagementLoaded>;

} // namespace zqv
