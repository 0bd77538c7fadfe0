/*
 * Defines the single event of the drug details holder: a drug id, wrapped in a variant of one
 * case.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// Show the drug `drugId`.
struct DrugDetailsEventDrugRequested {
    qint64 drugId = 0;

    ZQV_NAMED_SUM_CASE(
        DrugDetailsEventDrugRequested, "_DrugRequested", "DrugDetailsEvent", "drugRequested")
    ZQV_FIELDS(field("drugId", nullptr, &DrugDetailsEventDrugRequested::drugId))
};

using DrugDetailsEvent = std::variant<DrugDetailsEventDrugRequested>;

} // namespace zqv
