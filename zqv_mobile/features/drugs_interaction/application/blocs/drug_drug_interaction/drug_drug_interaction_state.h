#pragma once

#include "core/models/value_record.h"
#include "features/drugs_interaction/data/models/drugs_interaction/drugs_interaction.h"

namespace zqv {

/// No term of 3 characters or more has been checked yet.
struct DrugDrugInteractionInitial {
    ZQV_EMPTY_SUM_CASE(DrugDrugInteractionInitial, "DrugDrugInteractionState", "initial")
};

struct DrugDrugInteractionLoading {
    ZQV_EMPTY_SUM_CASE(DrugDrugInteractionLoading, "DrugDrugInteractionState", "loading")
};

/// The findings for the matches checked so far, each with its show-more flag at the same
/// index. `page`: the last page of matches checked; `count`: how many catalogue drugs match
/// the term. `failed`: the last search or check failed (already reported); a failed first
/// page holds nothing, a failed further page keeps the rows held and pages no further.
struct DrugDrugInteractionLoaded {
    QList<DrugsInteraction> drugsInteractions;
    QList<bool> drugsInteractionsShowMore;
    qint64 page = 1;
    qint64 count = 0;
    bool failed = false;

    /// Whether fewer findings are held than drugs match.
    bool canLoadMore() const { return drugsInteractions.size() < count; }

    ZQV_SUM_CASE(DrugDrugInteractionLoaded, "DrugDrugInteractionState", "loaded")
    ZQV_FIELDS(field("drugsInteractions", nullptr, &DrugDrugInteractionLoaded::drugsInteractions),
        field("drugsInteractionsShowMore", nullptr,
            &DrugDrugInteractionLoaded::drugsInteractionsShowMore),
        field("page", nullptr, &DrugDrugInteractionLoaded::page),
        field("count", nullptr, &DrugDrugInteractionLoaded::count),
        field("failed", nullptr, &DrugDrugInteractionLoaded::failed))
};

using DrugDrugInteractionState = std::variant<DrugDrugInteractionInitial,
    DrugDrugInteractionLoading, DrugDrugInteractionLoaded>;

} // namespace zqv
