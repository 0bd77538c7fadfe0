#pragma once

#include "router/page_kind.h"

#include <QList>
#include <QString>

namespace zqv {

struct RouteDefinition;

/// One row of a route table: a named route with its path pattern (relative to its parent),
/// its page kind and its children; or a redirect that matches only an empty remaining path.
struct RouteEntry {
    QString name;
    QString path;
    PageKind kind = PageKind::adaptive;
    bool fullMatch = false;
    QString redirectTo;
    QList<RouteEntry> children;
    /// The route's definition (page component, argument record); null for a redirect.
    const RouteDefinition* definition = nullptr;

    bool isRedirect() const { return !redirectTo.isEmpty(); }
    /// A route with children hosts a nested router for them.
    bool hostsRouter() const { return !children.isEmpty(); }
};

/// The first entry named `name` among `entries` (not searching their children).
const RouteEntry* findEntry(const QList<RouteEntry>& entries, QStringView name);

} // namespace zqv
