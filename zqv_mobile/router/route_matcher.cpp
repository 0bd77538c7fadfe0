/*
 * Turns path text into a chain of nested routes and back again by walking the route table
 * recursively. A path is split into segments, and a position in that list moves forward as entries
 * consume them, going one table level deeper for the rest. An entry that fails leaves nothing
 * behind, so the search just moves on to the next one. The way back walks the chain from the
 * outside in and fills the patterns with the stored parameters. Nothing is kept between calls.
 */
#include "router/route_matcher.h"

#include <QUrl>

namespace zqv {

namespace {

QStringList segmentsOf(QStringView path)
{
    QStringList segments;
    for (const auto part : path.split(u'/', Qt::SkipEmptyParts))
        segments.append(part.toString());
    return segments;
}

// A redirect leads to another path among the same entries; a redirect that leads back to
// itself would never end, so the chain is cut short.
constexpr int maxRedirects = 8;

std::optional<Route> matchAt(
    const QList<RouteEntry>& entries, const QStringList& segments, qsizetype pos, int redirects);

std::optional<Route> matchEntry(
    const RouteEntry& entry, const QStringList& segments, qsizetype pos, int redirects)
{
    const QStringList pattern = segmentsOf(entry.path);
    // Keeps the index below in range. A pattern without segments passes and consumes nothing, so
    // its children are tried at the same position.
    if (pos + pattern.size() > segments.size())
        return std::nullopt;
    PathParams params;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QString& want = pattern[i];
        const QString& got = segments[pos + i];
        if (want.startsWith(u':')) {
            // Decoding comes after the split, so "a%2Fb" stays one segment and gives the value
            // "a/b". Fixed segments are compared undecoded.
            const QString value = QUrl::fromPercentEncoding(got.toUtf8());
            if (value.isEmpty())
                return std::nullopt;
            params.insert(want.mid(1), value);
        } else if (want != got) {
            return std::nullopt;
        }
    }
    const qsizetype next = pos + pattern.size();
    Route route { entry.name, entry.path, {}, params, std::nullopt };
    if (next == segments.size()) {
        // A missing child is no failure here, as the path is already used up; further down, with
        // segments left over, it is.
        if (entry.hostsRouter()) {
            auto child = matchAt(entry.children, segments, next, redirects);
            if (child)
                route.initialChildren = QList<Route> { *child };
        }
        return route;
    }
    if (!entry.hostsRouter())
        return std::nullopt;
    auto child = matchAt(entry.children, segments, next, redirects);
    if (!child)
        return std::nullopt;
    route.initialChildren = QList<Route> { *child };
    return route;
}

std::optional<Route> matchAt(
    const QList<RouteEntry>& entries, const QStringList& segments, qsizetype pos, int redirects)
{
    for (const auto& entry : entries) {
        if (entry.isRedirect()) {
            if (pos != segments.size() || redirects >= maxRedirects)
                continue;
            // Only the remaining (empty) path is redirected; what came before stays.
            QStringList redirected = segments.mid(0, pos);
            // With `pos` 1, segments ["a"] and a target "b/c", the list becomes ["a", "b", "c"]
            // and the same entries are tried again from "b".
            redirected.append(segmentsOf(entry.redirectTo));
            if (auto found = matchAt(entries, redirected, pos, redirects + 1))
                return found;
            continue;
        }
        if (auto found = matchEntry(entry, segments, pos, redirects))
            return found;
    }
    return std::nullopt;
}

} // namespace

std::optional<Route> matchPath(const QList<RouteEntry>& entries, QStringView path)
{
    return matchAt(entries, segmentsOf(path), 0, 0);
}

QList<Route> defaultStack(const QList<RouteEntry>& entries)
{
    if (auto found = matchAt(entries, {}, 0, 0))
        return { *found };
    return {};
}

std::optional<QString> pathOf(const Route& chain)
{
    // An empty pattern adds no part, so a chain made of such patterns alone gives "/".
    QStringList parts;
    const Route* level = &chain;
    while (level) {
        for (const QString& segment : segmentsOf(level->path)) {
            if (segment.startsWith(u':')) {
                const auto it = level->params.constFind(segment.mid(1));
                if (it == level->params.constEnd())
                    return std::nullopt;
                parts.append(QString::fromLatin1(QUrl::toPercentEncoding(pathValueText(*it))));
            } else {
                parts.append(segment);
            }
        }
        level = level->initialChildren && !level->initialChildren->isEmpty()
            ? &level->initialChildren->first()
            : nullptr;
    }
    return u'/' + parts.join(u'/');
}

} // namespace zqv
