#pragma once

#include "core/models/value_record.h"
#include "features/drugs_interaction/data/models/drugs_interaction/drugs_interaction.h"

namespace zqv {

struct DrugWatchlistInteractionInitial {
    ZQV_EMPTY_SUM_CASE(DrugWatchlistInteractionInitial, "DrugWatchlistInteractionState", "initial")
};

struct DrugWatchlistInteractionLoading {
    ZQV_EMPTY_SUM_CASE(DrugWatchlistInteractionLoading, "DrugWatchlistInteractionState", "loading")
};

/// The findings of the last check, in the back end's order, each with its show-more flag
/// at the same index. `failed`: the check failed (already reported) and nothing is held.
struct DrugWatchlistInteractionLoaded {
    QList<DrugsInteraction> drugsInteractions;
    QList<bool> drugsInteractionsShowMore;
    bool failed = false;

    ZQV_SUM_CASE(DrugWatchlistInteractionLoaded, "DrugWatchlistInteractionState", "loaded")
    ZQV_FIELDS(
        field("drugsInteractions", nullptr, &DrugWatchlistInteractionLoaded::drugsInteractions),
        field("drugsInteractionsShowMore", nullptr,
            &DrugWatchlistInteractionLoaded::drugsInteractionsShowMore),
        field("failed", nullptr, &DrugWatchlistInteractionLoaded::failed))
};

using DrugWatchlistInteractionState = std::variant<DrugWatchlistInteractionInitial,
    DrugWatchlistInteractionLoading, DrugWatchlistInteractionLoaded>;

} // namespace zqv
