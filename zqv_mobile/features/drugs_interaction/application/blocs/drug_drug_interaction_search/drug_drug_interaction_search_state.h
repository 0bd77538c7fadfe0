#pragma once

#include "core/models/value_record.h"
#include "features/watchlists/data/models/watchlist/watchlist.h"

namespace zqv {

/// The watchlists are on their way.
struct DrugDrugInteractionSearchInitial {
    ZQV_EMPTY_SUM_CASE(
        DrugDrugInteractionSearchInitial, "DrugDrugInteractionSearchState", "initial")
};

/// What to check the drug against: a watchlist, or (none selected) the catalogue drugs
/// matching the term.
struct DrugDrugInteractionSearchLoaded {
    /// In the back end's order.
    QList<Watchlist> watchlists;
    std::optional<qint64> selectedWatchlistId;
    QString searchTerm;

    ZQV_SUM_CASE(DrugDrugInteractionSearchLoaded, "DrugDrugInteractionSearchState", "loaded")
    ZQV_FIELDS(field("watchlists", nullptr, &DrugDrugInteractionSearchLoaded::watchlists),
        field(
            "selectedWatchlistId", nullptr, &DrugDrugInteractionSearchLoaded::selectedWatchlistId),
        field("searchTerm", nullptr, &DrugDrugInteractionSearchLoaded::searchTerm))
};

/// The watchlists could not be loaded; nothing is checked on this screen any more.
struct DrugDrugInteractionSearchError {
    ZQV_EMPTY_SUM_CASE(DrugDrugInteractionSearchError, "DrugDrugInteractionSearchState", "error")
};

using DrugDrugInteractionSearchState = std::variant<DrugDrugInteractionSearchInitial,
    DrugDrugInteractionSearchLoaded, DrugDrugInteractionSearchError>;

} // namespace zqv
