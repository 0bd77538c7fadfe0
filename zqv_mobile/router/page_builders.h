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

/// A built page: the component (a QML file of the module, relative to its root), the
/// properties it receives (the record's fields), the record itself and the page kind.
struct PageSpec {
    QString component;
    QVariantMap properties;
    RouteArgs args;
    PageKind kind = PageKind::adaptive;
};

/// Builds the page of one route; an error text when the page cannot be built (a route
/// with arguments reached without a record and without the path parameters its rule
/// needs).
using PageBuilder = std::function<std::expected<PageSpec, QString>(const RouteData&)>;
using PageBuilders = QHash<QString, PageBuilder>;

/// The record of a route built from path parameters, for the routes that have such a
/// rule; none when the rule fails or the route has none.
std::optional<RouteArgs> argsFromParams(QStringView routeName, const PathParams& params);

/// One builder per named route of `table` (all levels). `components` maps a route name to
/// its QML component, which receives the record's fields as properties; a route without
/// one shows `placeholder`, which receives only the route's name as `routeName`.
PageBuilders makePageBuilders(const QList<RouteEntry>& table,
    const QHash<QString, QString>& components, const QString& placeholder);

} // namespace zqv
