#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// Search the catalogue for the current term and check the drug against every match; the
/// holder sends it to itself.
struct DrugDrugInteractionSearched {
    ZQV_EMPTY_SUM_CASE(DrugDrugInteractionSearched, "DrugDrugInteractionEvent", "searched")
};

/// Check the next page of matches and append its findings.
struct DrugDrugInteractionNextRequested {
    ZQV_EMPTY_SUM_CASE(
        DrugDrugInteractionNextRequested, "DrugDrugInteractionEvent", "nextRequested")
};

/// Show the text of row `ddiIndex` in full, or clip it again.
struct DrugDrugInteractionShowMore {
    qint64 ddiIndex = 0;
    ZQV_SUM_CASE(DrugDrugInteractionShowMore, "DrugDrugInteractionEvent", "showMore")
    ZQV_FIELDS(field("ddiIndex", nullptr, &DrugDrugInteractionShowMore::ddiIndex))
};

using DrugDrugInteractionEvent = std::variant<DrugDrugInteractionSearched,
    DrugDrugInteractionNextRequested, DrugDrugInteractionShowMore>;

} // namespace zqv
