#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// Check the drug against this watchlist with the current term; the holder sends it to
/// itself whenever the search holder has a watchlist selected.
struct DrugWatchlistInteractionWatchlistSelected {
    qint64 watchlistId = 0;
    ZQV_SUM_CASE(DrugWatchlistInteractionWatchlistSelected, "DrugWatchlistInteractionEvent",
        "watchlistSelected")
    ZQV_FIELDS(
        field("watchlistId", nullptr, &DrugWatchlistInteractionWatchlistSelected::watchlistId))
};

/// Show the text of row `ddiIndex` in full, or clip it again.
struct DrugWatchlistInteractionShowMore {
    qint64 ddiIndex = 0;
    ZQV_SUM_CASE(DrugWatchlistInteractionShowMore, "DrugWatchlistInteractionEvent", "showMore")
    ZQV_FIELDS(field("ddiIndex", nullptr, &DrugWatchlistInteractionShowMore::ddiIndex))
};

using DrugWatchlistInteractionEvent
    = std::variant<DrugWatchlistInteractionWatchlistSelected, DrugWatchlistInteractionShowMore>;

} // namespace zqv
