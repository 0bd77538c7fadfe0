#pragma once

#include "router/route_entry.h"

#include <QList>

namespace zqv {

/// The application's route tree: one root entry, "/", whose page is `MainRoutePage`. The
/// route classes are the features' (each in its feature's presentation/router folder); this
/// table only places them.
const QList<RouteEntry>& appRouteTable();

} // namespace zqv
