/*
 * The dashboard's single event, a request without data, wrapped in a one-case variant for its
 * bloc.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

struct PatientDashboardRefreshRequested {
    ZQV_EMPTY_SUM_CASE(
        PatientDashboardRefreshRequested, "PatientDashboardEvent", "refreshRequested")
};

using PatientDashboardEvent = std::variant<PatientDashboardRefreshRequested>;

} // namespace zqv
