/*
 * Carries the id of the disease to fetch; the patient is not named here because the bloc holds
 * that id itself.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

struct PatientDiseaseDetailsDiseaseRequested {
    qint64 diseaseId = 0;
    ZQV_SUM_CASE(
        PatientDiseaseDetailsDiseaseRequested, "PatientDiseaseDetailsEvent", "diseaseRequested")
    ZQV_FIELDS(field("diseaseId", nullptr, &PatientDiseaseDetailsDiseaseRequested::diseaseId))
};

using PatientDiseaseDetailsEvent = std::variant<PatientDiseaseDetailsDiseaseRequested>;

} // namespace zqv
