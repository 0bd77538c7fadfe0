/*
 * Ties the path "search" to the QML screen of the search.
 */
#pragma once

#include "router/route_definition.h"

namespace zqv {

ZQV_PLAIN_ROUTE(SearchRoute, "search", "features/search/presentation/screens/SearchScreen.qml")

} // namespace zqv
