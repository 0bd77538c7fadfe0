#pragma once

// Every route class of the application, for the router's tests.
#include "features/account/presentation/router/account_routes.h"
#include "features/auth/presentation/router/auth_routes.h"
#include "features/departments/presentation/router/departments_routes.h"
#include "features/diseases/presentation/router/diseases_routes.h"
#include "features/drugs/presentation/router/drugs_routes.h"
#include "features/drugs_interaction/presentation/router/drugs_interaction_routes.h"
#include "features/patients/presentation/router/patients_routes.h"
#include "features/search/presentation/router/search_routes.h"
#include "features/settings/presentation/router/settings_routes.h"
#include "features/watchlists/presentation/router/watchlists_routes.h"
#include "router/app_routes.h"
#include "router/page_builders.h"
#include "router/root_routes.h"
#include "shared/screens/shared_routes.h"

namespace zqv {

/// The route value named `name`, from QML fields, through the table's definitions.
inline std::optional<Route> routeFromMap(QStringView name, const QVariantMap& fields)
{
    const RouteDefinition* definition = findDefinition(appRouteTable(), name);
    return definition ? definition->fromFields(fields, std::nullopt) : std::nullopt;
}

/// The record of the route named `name` from path parameters.
inline std::optional<RouteArgs> argsFromParams(QStringView name, const PathParams& params)
{
    const RouteDefinition* definition = findDefinition(appRouteTable(), name);
    return definition ? definition->argsFromParams(params) : std::nullopt;
}

} // namespace zqv
