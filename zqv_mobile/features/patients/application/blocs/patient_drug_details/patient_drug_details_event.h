/*
 * Carries the id of the drug to fetch, which is also compared with the drug shown to spare a
 * needless request.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

struct PatientDrugDetailsDrugRequested {
    qint64 drugId = 0;
    ZQV_SUM_CASE(PatientDrugDetailsDrugRequested, "PatientDrugDetailsEvent", "drugRequested")
    ZQV_FIELDS(field("drugId", nullptr, &PatientDrugDetailsDrugRequested::drugId))
};

using PatientDrugDetailsEvent = std::variant<PatientDrugDetailsDrugRequested>;

} // namespace zqv
