/*
 * Looks a route up by name within a single table level, passing over redirects.
 */
#include "router/route_entry.h"

namespace zqv {

const RouteEntry* findEntry(const QList<RouteEntry>& entries, QStringView name)
{
    for (const auto& entry : entries)
        if (!entry.isRedirect() && entry.name == name)
            return &entry;
    return nullptr;
}

} // namespace zqv
