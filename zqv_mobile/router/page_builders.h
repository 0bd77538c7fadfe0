#pragma once

#include "router/route.h"
#include "router/route_entry.h"

#include <QHash>
#include <expected>
#include <functional>

namespace zqv {

/// What the router hands a page builder: the route value and the path parameters of the
/// route and of its ancestors in the current stack (nearer ones win).
struct RouteData {
    Route route;
    PathParams params;
};

/// A built page: the component (a QML file of the module), the properties it receives (the
/// record's fields), the record itself and the page kind.
struct PageSpec {
    QString component;
    QVariantMap properties;
    RouteArgs args;
    PageKind kind = PageKind::adaptive;
};

/// Builds the page of one route; an error text when the page cannot be built (a route
/// with arguments reached without a record and without the path parameters it needs).
using PageBuilder = std::function<std::expected<PageSpec, QString>(const RouteData&)>;
using PageBuilders = QHash<QString, PageBuilder>;

/// One builder per named route of `table` (all levels), from the routes' definitions. A
/// route without a screen cannot be built.
PageBuilders makePageBuilders(const QList<RouteEntry>& table);

/// The definition of the first route named `name` anywhere in `table`; null when none.
const RouteDefinition* findDefinition(const QList<RouteEntry>& table, QStringView name);

} // namespace zqv
