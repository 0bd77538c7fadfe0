#pragma once

#include "router/route.h"
#include "router/route_entry.h"

namespace zqv {

/// Matches a path ("/empty-router-screen/drug/5") against route entries in table order. The
/// result is the first matching route; each level of the nesting below it is its single
/// initial child. Path parameters hold the decoded segment texts. A route with children
/// that the path ends on also gets the child its empty remaining path leads to (the ""
/// child, or the redirect's target), so a nested router opens where it would by itself.
std::optional<Route> matchPath(const QList<RouteEntry>& entries, QStringView path);

/// The routes an empty remaining path leads to among `entries`: the "" child, or the target
/// of the redirect. Empty when there is none.
QList<Route> defaultStack(const QList<RouteEntry>& entries);

/// The path of a matched chain (a route and its single initial children, as `matchPath`
/// gives them), segments percent-encoded; none when a parameter the pattern needs is
/// missing.
std::optional<QString> pathOf(const Route& chain);

} // namespace zqv
