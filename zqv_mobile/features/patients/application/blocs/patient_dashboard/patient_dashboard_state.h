/*
 * The dashboard's two states, both without data: initial until the first refresh is handled,
 * loading from then on.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

struct PatientDashboardInitial {
    ZQV_EMPTY_SUM_CASE(PatientDashboardInitial, "PatientDashboardState", "initial")
};

struct PatientDashboardLoading {
    ZQV_EMPTY_SUM_CASE(PatientDashboardLoading, "PatientDashboardState", "loading")
};

using PatientDashboardState = std::variant<PatientDashboardInitial, PatientDashboardLoading>;

} // namespace zqv
