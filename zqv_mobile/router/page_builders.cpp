/*
 * Flattens the nested route table into a lookup from route name to page builder, and searches the
 * same table for a route's definition. A builder holds only the definition pointer and the page
 * kind, so the table may be dropped once the builders exist, but the definitions must outlive
 * them.
 */
#include "router/page_builders.h"

#include "router/route_definition.h"

namespace zqv {

namespace {

// Walks parents before their children. The collected pointers lead into the table's own lists, so
// the table must stay unchanged while they are used.
void collect(const QList<RouteEntry>& entries, QList<const RouteEntry*>& out)
{
    for (const auto& entry : entries) {
        if (!entry.isRedirect())
            out.append(&entry);
        collect(entry.children, out);
    }
}

QString moduleFile(const QString& component)
{
    return QStringLiteral("qrc:/qt/qml/Zqv/") + component;
}

} // namespace

PageBuilders makePageBuilders(const QList<RouteEntry>& table)
{
    QList<const RouteEntry*> entries;
    collect(table, entries);
    PageBuilders builders;
    for (const RouteEntry* entry : entries) {
        // The first entry in walk order wins, so a later duplicate with another page kind has no
        // effect.
        if (builders.contains(entry->name) || !entry->definition)
            continue; // the catalogue routes sit in both stacks with the same page
        const RouteDefinition* definition = entry->definition;
        const PageKind kind = entry->kind;
        builders.insert(entry->name,
            [definition, kind](const RouteData& data) -> std::expected<PageSpec, QString> {
                PageSpec page;
                page.kind = kind;
                if (definition->takesArgs) {
                    // A record on the route value takes precedence; the path parameters are read
                    // only without one, so a text "5" for a whole-number key becomes 5 in the
                    // record.
                    if (!data.route.args.isNone()) {
                        page.args = data.route.args;
                    } else if (auto built = definition->argsFromParams(data.params)) {
                        page.args = *built;
                    } else {
                        return std::unexpected(definition->name
                            + QStringLiteral(" cannot be opened without its arguments"));
                    }
                }
                if (definition->component.isEmpty())
                    return std::unexpected(definition->name + QStringLiteral(" has no screen"));
                page.component = moduleFile(definition->component);
                page.properties = page.args.properties();
                return page;
            });
    }
    return builders;
}

// Depth first: a match returns before its own children or later siblings are searched.
const RouteDefinition* findDefinition(const QList<RouteEntry>& table, QStringView name)
{
    for (const auto& entry : table) {
        if (!entry.isRedirect() && entry.name == name)
            return entry.definition;
        if (const RouteDefinition* found = findDefinition(entry.children, name))
            return found;
    }
    return nullptr;
}

} // namespace zqv
