/*
 * A single event without data: the bloc already holds the patient id, so a refresh carries
 * nothing.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

struct PatientDepartmentsRefreshRequested {
    ZQV_EMPTY_SUM_CASE(
        PatientDepartmentsRefreshRequested, "PatientDepartmentsEvent", "refreshRequested")
};

using PatientDepartmentsEvent = std::variant<PatientDepartmentsRefreshRequested>;

} // namespace zqv
