/*
 * Names the single request the patient details answer: loading the full record.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

struct PatientDetailsLoad {
    ZQV_EMPTY_SUM_CASE(PatientDetailsLoad, "PatientDetailsEvent", "load")
};

using PatientDetailsEvent = std::variant<PatientDetailsLoad>;

} // namespace zqv
