/*
 * Names the single request here: fetch the physicians and look again.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

struct PatientGcTmRefreshRequested {
    ZQV_EMPTY_SUM_CASE(PatientGcTmRefreshRequested, "PatientGcTmEvent", "refreshRequested")
};

using PatientGcTmEvent = std::variant<PatientGcTmRefreshRequested>;

} // namespace zqv
