#pragma once

// Finding the pages of the whole application (support/app_session.h) and what they show.

#include "router/stack_router.h"
#include "support/app_session.h"

#include <QQuickItem>

#include <algorithm>
#include <cstdio>

namespace zqv::bench {

/// Starts the whole application in `app`; says on the error stream why not.
inline bool startTheApplication(zqv::test::AppSession& app)
{
    const QString why = app.start();
    if (!why.isEmpty())
        std::fprintf(stderr, "the application did not start: %s\n", qPrintable(why));
    return why.isEmpty();
}

/// The innermost router of the stacks on top: where a user's tap navigates from.
inline StackRouter* innermostRouter(const zqv::test::AppSession& app)
{
    StackRouter* router = app.innerRouter();
    while (router && !router->pages().isEmpty() && router->pages().last()->childRouter())
        router = router->pages().last()->childRouter();
    return router;
}

/// The page host (RouteHost) showing `page`, or null.
inline QQuickItem* hostOf(QQuickItem* item, const RoutePage* page)
{
    if (item->property("page").value<RoutePage*>() == page)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = hostOf(child, page))
            return found;
    return nullptr;
}

/// Whether something shown in `item` is still on its way: a loader loading, a spinner
/// running, a picture being fetched or decoded (a network picture, ZQVImage, is fetched and
/// decoded before its Image has a source).
inline bool stillComing(const QQuickItem* item)
{
    if (!item->isVisible())
        return false;
    constexpr int ready = 1;
    constexpr int loading = 2; // Loader.Loading and Image.Loading alike
    if ((item->inherits("QQuickLoader") || item->inherits("QQuickImageBase"))
        && item->property("status").toInt() == loading)
        return true;
    if (const QVariant fallback = item->property("showsFallback");
        fallback.isValid() && !fallback.toBool()) {
        const QList<QQuickItem*> parts = item->childItems();
        return std::any_of(parts.begin(), parts.end(), [](const QQuickItem* part) {
            return part->inherits("QQuickImageBase") && part->property("status").toInt() != ready;
        });
    }
    if (item->inherits("QQuickBusyIndicator") && item->property("running").toBool())
        return true;
    const QList<QQuickItem*> children = item->childItems();
    return std::any_of(children.begin(), children.end(), stillComing);
}

} // namespace zqv::bench
