/*
 * Declares the interaction screen's route, which takes the drug id from its path, and two plain
 * routes for its views, one with a watchlist id segment and one with a fixed segment.
 */
#pragma once

#include "router/route_definition.h"

namespace zqv {

struct DdiRouteArgs {
    qint64 drugId = 0;
    ZQV_RECORD(DdiRouteArgs)
    ZQV_FIELDS(field("drugId", nullptr, &DdiRouteArgs::drugId))
};

struct DdiRoute : ArgsRoute<DdiRoute, DdiRouteArgs> {
    static constexpr const char* routeName = "DdiRoute";
    static constexpr const char* pattern = "interaciton/:drugId";
    static constexpr const char* component
        = "features/drugs_interaction/presentation/screens/DdiScreen.qml";
    // The same name stands in the pattern's placeholder and in the field table of DdiRouteArgs;
    // keep all three in step.
    static constexpr std::array<const char*, 1> pathKeys { "drugId" };
    using ArgsRoute::ArgsRoute;
};

ZQV_PLAIN_ROUTE(DrugDrugWatchlistInteractionRoute, ":watchlistId",
    "features/drugs_interaction/presentation/screens/DrugDrugWatchlistInteractionView.qml")
ZQV_PLAIN_ROUTE(DrugDrugInteractionRoute, "drug",
    "features/drugs_interaction/presentation/screens/DrugDrugInteractionView.qml")

} // namespace zqv
