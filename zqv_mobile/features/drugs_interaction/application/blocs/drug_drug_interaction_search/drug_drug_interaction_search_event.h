#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// Load the patient's watchlists; sent once by the screen.
struct DrugDrugInteractionSearchStarted {
    ZQV_EMPTY_SUM_CASE(
        DrugDrugInteractionSearchStarted, "DrugDrugInteractionSearchEvent", "started")
};

/// Check against this watchlist.
struct DrugDrugInteractionSearchWatchlistSelected {
    qint64 watchlistId = 0;
    ZQV_SUM_CASE(DrugDrugInteractionSearchWatchlistSelected, "DrugDrugInteractionSearchEvent",
        "watchlistSelected")
    ZQV_FIELDS(
        field("watchlistId", nullptr, &DrugDrugInteractionSearchWatchlistSelected::watchlistId))
};

/// Check against the catalogue drugs that match the term.
struct DrugDrugInteractionSearchCustomDrugSelected {
    ZQV_EMPTY_SUM_CASE(DrugDrugInteractionSearchCustomDrugSelected,
        "DrugDrugInteractionSearchEvent", "customDrugSelected")
};

struct DrugDrugInteractionSearchTermChanged {
    ZQV_TEXT_SUM_CASE(DrugDrugInteractionSearchTermChanged, "DrugDrugInteractionSearchEvent",
        "searchTermChanged", searchTerm)
};

using DrugDrugInteractionSearchEvent
    = std::variant<DrugDrugInteractionSearchStarted, DrugDrugInteractionSearchWatchlistSelected,
        DrugDrugInteractionSearchCustomDrugSelected, DrugDrugInteractionSearchTermChanged>;

} // namespace zqv
