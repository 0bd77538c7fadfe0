#pragma once

#include "router/route_definition.h"

namespace zqv {

// The root page and the two stacks it switches between by the authentication state.
ZQV_PLAIN_ROUTE(MainRoutePage, "/", "router/MainRoutePage.qml")
ZQV_PLAIN_ROUTE(NonAuthorizedRoute, "empty-router-screen", "router/NestedRouterPage.qml")
ZQV_PLAIN_ROUTE(AuthorizedRoute, "empty-router-screen", "router/NestedRouterPage.qml")

} // namespace zqv
