#pragma once

#include "router/route_args.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>
#include <variant>

namespace zqv {

/// A value filling a path parameter: a whole number when the route value was built by its
/// class, a text when it was read from a path.
using PathValue = std::variant<qint64, QString>;
using PathParams = QMap<QString, PathValue>;

QString pathValueText(const PathValue& value);
/// The value as a whole number: taken unchanged when it is one, parsed when it is a text.
std::optional<qint64> pathValueInt(const PathValue& value);

/// A navigation target: which route, with which arguments and path parameters, and the
/// first stack of the nested router its page hosts.
struct Route {
    QString name;
    QString path;
    RouteArgs args;
    PathParams params;
    std::optional<QList<Route>> initialChildren;

    /// Two route values name the same page when name, arguments and parameters agree; the
    /// initial children only matter when the page is first opened.
    bool operator==(const Route& other) const
    {
        return name == other.name && args == other.args && params == other.params;
    }
    bool is(const char* routeName) const { return name == QLatin1StringView(routeName); }

    /// "DrugDetailsRoute(DrugDetailsRouteArgs{drugId: 5, pateintId: null})" — for logs.
    QString text() const;
};

} // namespace zqv
