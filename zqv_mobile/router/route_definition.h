#pragma once

#include "core/models/variant_decoding.h"
#include "router/route.h"
#include "router/route_entry.h"

#include <QString>
#include <QVariantMap>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>

namespace zqv {

/// What the router knows of one route beyond its place in the table: its name and pattern,
/// the QML component of its page, and how its value is made from QML fields or its record
/// from path parameters. Made from a route class by `definitionOf<R>()`; the classes are
/// declared by the features, each in its own folder.
struct RouteDefinition {
    QString name;
    QString pattern;
    /// The page's QML file below the module's root. Every route names one: building the
    /// page of a route whose component is empty fails ("… has no screen").
    QString component;
    bool takesArgs = false;
    /// The record from the path parameters of the route and its ancestors; none when a
    /// required field has no parameter (or a parameter does not read as its field).
    std::function<std::optional<RouteArgs>(const PathParams&)> argsFromParams;
    /// The route value from its record's fields as QML passes them; none when a field is
    /// missing or of the wrong kind.
    std::function<std::optional<Route>(const QVariantMap&, std::optional<QList<Route>>)> fromFields;
};

namespace route_detail {

template <std::size_t N> bool isPathKey(const std::array<const char*, N>& keys, const char* name)
{
    return std::any_of(keys.begin(), keys.end(),
        [&](const char* key) { return QLatin1StringView(key) == QLatin1StringView(name); });
}

template <class T>
concept PathValueType = std::is_same_v<T, qint64> || std::is_same_v<T, QString>;

template <class T> std::optional<PathValue> pathValueOf(const T& value)
{
    if constexpr (isOptional<T>)
        return value ? pathValueOf(*value) : std::nullopt;
    else if constexpr (PathValueType<T>)
        return PathValue(value);
    else
        return std::nullopt; // records never travel in a path
}

template <PathValueType T> std::optional<T> readParam(const PathValue& value)
{
    if constexpr (std::is_same_v<T, qint64>)
        return pathValueInt(value);
    else
        return pathValueText(value);
}

} // namespace route_detail

/// The path parameters of a record: the fields named in `keys`, by field name; an absent
/// optional field is left out.
template <Record Args, std::size_t N>
PathParams paramsOf(const Args& args, const std::array<const char*, N>& keys)
{
    PathParams params;
    forEachField<Args>([&](const auto& f) {
        if (!route_detail::isPathKey(keys, f.name))
            return;
        if (auto value = route_detail::pathValueOf(args.*(f.member)))
            params.insert(QString::fromUtf8(f.name), std::move(*value));
    });
    return params;
}

/// The inverse of `paramsOf`: each field named in `keys` read from its parameter, every
/// other optional field none. A required field without a readable parameter fails the
/// record; an optional one that does not read is none.
template <Record Args, std::size_t N>
std::optional<Args> argsFromPathParams(
    const PathParams& params, const std::array<const char*, N>& keys)
{
    Args args {};
    bool ok = true;
    forEachField<Args>([&](const auto& f) {
        using Member = typename std::decay_t<decltype(f)>::MemberType;
        constexpr bool optional = isOptional<Member>;
        const auto it = route_detail::isPathKey(keys, f.name)
            ? params.constFind(QString::fromUtf8(f.name))
            : params.constEnd();
        if constexpr (optional) {
            using Value = typename Member::value_type;
            if constexpr (route_detail::PathValueType<Value>)
                args.*(f.member)
                    = it == params.constEnd() ? std::nullopt : route_detail::readParam<Value>(*it);
            else
                args.*(f.member) = std::nullopt;
        } else if constexpr (route_detail::PathValueType<Member>) {
            if (it == params.constEnd()) {
                ok = false;
                return;
            }
            if (auto value = route_detail::readParam<Member>(*it))
                args.*(f.member) = std::move(*value);
            else
                ok = false;
        } else {
            ok = false; // a required record comes only with the route value
        }
    });
    return ok ? std::optional<Args>(std::move(args)) : std::nullopt;
}

/// A record from the fields QML passes; none when one does not fit its table.
template <Record Args> std::optional<Args> argsFromFields(const QVariantMap& fields)
{
    try {
        return recordFromVariantMap<Args>(fields, QString());
    } catch (const DecodingError&) {
        return std::nullopt;
    }
}

/// The base of a route class without arguments:
///
///     struct SearchRoute : PlainRoute<SearchRoute> {
///         static constexpr const char* routeName = "SearchRoute";
///         static constexpr const char* pattern = "search";
///         static constexpr const char* component = "features/search/.../SearchScreen.qml";
///         using PlainRoute::PlainRoute;
///     };
///
/// `component` must name the screen: the page of a route whose component is nullptr is
/// refused when it is built.
template <class Self> struct PlainRoute : Route {
    explicit PlainRoute(std::optional<QList<Route>> children = std::nullopt)
        : Route { QString::fromUtf8(Self::routeName), QString::fromUtf8(Self::pattern), {}, {},
            std::move(children) }
    {
    }
};

/// The base of a route class with an argument record. Besides the members of a plain
/// route, the class names the record's fields that fill its path parameters:
///
///     static constexpr std::array<const char*, 1> pathKeys { "drugId" };
///
/// A field's parameter key is its name; a route whose pattern names its parameter
/// otherwise cannot be opened from a path, only with its record.
template <class Self, Record Args> struct ArgsRoute : Route {
    using ArgsType = Args;
    explicit ArgsRoute(Args args, std::optional<QList<Route>> children = std::nullopt)
        : Route { QString::fromUtf8(Self::routeName), QString::fromUtf8(Self::pattern), args,
            paramsOf(args, Self::pathKeys), std::move(children) }
    {
    }
};

/// A route class without arguments in one line:
/// `ZQV_PLAIN_ROUTE(SearchRoute, "search", "features/search/.../SearchScreen.qml")`.
#define ZQV_PLAIN_ROUTE(Name, Path, Component)                                                     \
    struct Name : ::zqv::PlainRoute<Name> {                                                        \
        static constexpr const char* routeName = #Name;                                            \
        static constexpr const char* pattern = Path;                                               \
        static constexpr const char* component = Component;                                        \
        using PlainRoute::PlainRoute;                                                              \
    };

template <class R>
concept RouteWithArgs = requires
{
    typename R::ArgsType;
};

/// The definition of the route class `R`, made once.
template <class R> const RouteDefinition& definitionOf()
{
    static const RouteDefinition definition = [] {
        RouteDefinition d;
        d.name = QString::fromUtf8(R::routeName);
        d.pattern = QString::fromUtf8(R::pattern);
        if (R::component)
            d.component = QString::fromUtf8(R::component);
        if constexpr (RouteWithArgs<R>) {
            using Args = typename R::ArgsType;
            d.takesArgs = true;
            d.argsFromParams = [](const PathParams& params) -> std::optional<RouteArgs> {
                if (auto args = argsFromPathParams<Args>(params, R::pathKeys))
                    return RouteArgs(std::move(*args));
                return std::nullopt;
            };
            d.fromFields = [](const QVariantMap& fields,
                               std::optional<QList<Route>> children) -> std::optional<Route> {
                auto args = argsFromFields<Args>(fields);
                if (!args)
                    return std::nullopt;
                return R(std::move(*args), std::move(children));
            };
        } else {
            d.argsFromParams = [](const PathParams&) { return std::optional<RouteArgs>(); };
            d.fromFields = [](const QVariantMap&,
                               std::optional<QList<Route>> children) -> std::optional<Route> {
                return R(std::move(children));
            };
        }
        return d;
    }();
    return definition;
}

/// A row of a route table for the route class `R`, with its nested routes.
template <class R>
RouteEntry routeRow(PageKind kind = PageKind::adaptive, QList<RouteEntry> children = {})
{
    const RouteDefinition& d = definitionOf<R>();
    return { d.name, d.pattern, kind, false, {}, std::move(children), &d };
}

/// A row that sends an empty remaining path on to `target`.
inline RouteEntry redirectRow(const char* target)
{
    return { {}, {}, PageKind::adaptive, true, QString::fromUtf8(target), {}, nullptr };
}

} // namespace zqv
