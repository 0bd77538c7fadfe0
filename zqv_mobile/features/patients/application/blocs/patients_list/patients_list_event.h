/*
 * The two inputs of the patient list as value types: a reload request that carries no data, and a
 * change of view that carries the wanted view type, list unless set.
 */
#pragma once

#include "core/models/value_record.h"
#include "features/patients/application/blocs/patients_list/patients_list_state.h"

namespace zqv {

struct PatientsListRefreshRequested {
    ZQV_EMPTY_SUM_CASE(PatientsListRefreshRequested, "PatientsListEvent", "refreshRequested")
};

struct PatientsListChangeView {
    PatientsListViewType view = PatientsListViewType::list;
    ZQV_SUM_CASE(PatientsListChangeView, "PatientsListEvent", "changeView")
    ZQV_FIELDS(field("view", nullptr, &PatientsListChangeView::view))
};

using PatientsListEvent = std::variant<PatientsListRefreshRequested, PatientsListChangeView>;

} // namespace zqv
