/*
 * Declares the routes of the watchlist screens: an outer route that carries the patient id, and
 * plain routes, given by pattern and QML file, that the table in app_routes.cpp nests below it.
 */
#pragma once

#include "router/route_definition.h"

namespace zqv {

struct WatchlistRouteArgs {
    qint64 patientId = 0;
    ZQV_RECORD(WatchlistRouteArgs)
    ZQV_FIELDS(field("patientId", nullptr, &WatchlistRouteArgs::patientId))
};

struct WatchlistRoute : ArgsRoute<WatchlistRoute, WatchlistRouteArgs> {
    static constexpr const char* routeName = "WatchlistRoute";
    static constexpr const char* pattern = "watchlists";
    static constexpr const char* component
        = "features/watchlists/presentation/screens/WatchlistScreen.qml";
    static constexpr std::array<const char*, 1> pathKeys { "patientId" };
    using ArgsRoute::ArgsRoute;
};

// Not to be confused with WatchlistRoute above: this one, with a capital L, is the inner list
// view, and its empty pattern adds no segment to the parent's path.
ZQV_PLAIN_ROUTE(WatchListRoute, "", "features/watchlists/presentation/screens/WatchlistView.qml")
ZQV_PLAIN_ROUTE(WatchlistCreateUpdateRoute, "createUpdate",
    "features/watchlists/presentation/screens/WatchlistCreateUpdateView.qml")
ZQV_PLAIN_ROUTE(WatchlistManageViewRoute, "manage",
    "features/watchlists/presentation/screens/WatchlistManageScreen.qml")
ZQV_PLAIN_ROUTE(
    WatchlistManageView, "", "features/watchlists/presentation/screens/WatchlistManageView.qml")

} // namespace zqv
