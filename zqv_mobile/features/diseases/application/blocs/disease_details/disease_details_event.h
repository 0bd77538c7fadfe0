/*
 * Defines the only event of the disease details bloc, a request carrying the id to fetch, wrapped
 * in a variant of one case.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// Show the disease of that id.
struct DiseaseDetailsDiseaseRequested {
    qint64 diseaseId = 0;

    ZQV_NAMED_SUM_CASE(DiseaseDetailsDiseaseRequested, "_DiseaseRequested", "DiseaseDetailsEvent",
        "diseaseRequested")
    ZQV_FIELDS(field("diseaseId", nullptr, &DiseaseDetailsDiseaseRequested::diseaseId))
};

using DiseaseDetailsEvent = std::variant<DiseaseDetailsDiseaseRequested>;

} // namespace zqv
