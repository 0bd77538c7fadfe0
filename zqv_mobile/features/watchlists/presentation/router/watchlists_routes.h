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
    static constexpr const char* component = nullptr;
    static constexpr std::array<const char*, 1> pathKeys { "patientId" };
    using ArgsRoute::ArgsRoute;
};

ZQV_PLAIN_ROUTE(WatchListRoute, "", nullptr)
ZQV_PLAIN_ROUTE(WatchlistCreateUpdateRoute, "createUpdate", nullptr)
ZQV_PLAIN_ROUTE(WatchlistManageViewRoute, "manage", nullptr)
ZQV_PLAIN_ROUTE(WatchlistManageView, "", nullptr)

} // namespace zqv
