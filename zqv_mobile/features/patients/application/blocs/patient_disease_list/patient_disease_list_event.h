/*
 * Names the single event that makes the disease list send its request.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

struct PatientDiseaseListStarted {
    ZQV_EMPTY_SUM_CASE(PatientDiseaseListStarted, "PatientDiseaseListEvent", "started")
};

using PatientDiseaseListEvent = std::variant<PatientDiseaseListStarted>;

} // namespace zqv
