#pragma once

#include "core/models/value_record.h"

namespace zqv {

struct PatientDrugListStarted {
    ZQV_EMPTY_SUM_CASE(PatientDrugListStarted, "PatientDrugListEvent", "started")
};

/// The area chosen in the filter, by its name.
struct PatientDrugListRefreshRequested {
    ZQV_TEXT_SUM_CASE(PatientDrugListRefreshRequested, "PatientDrugListEvent", "refreshRequested",
        therapeuticAreaFilter)
};

using PatientDrugListEvent = std::variant<PatientDrugListStarted, PatientDrugListRefreshRequested>;

} // namespace zqv
