#pragma once

#include "core/services/crash_reporter.h"
#include "router/navigator_observer.h"

#include <functional>

namespace zqv {

/// One navigation step as a crash report records it: route names only, never arguments
/// or parameters (they may name a patient).
struct NavigationBreadcrumb {
    QString action; ///< "push", "pop", "replace" or "remove"
    QString from; ///< the route below or the replaced one; empty at the bottom
    QString to; ///< the route pushed, popped, put in or removed
    bool operator==(const NavigationBreadcrumb&) const = default;
};

/// The observer that feeds navigation into the crash reporter's breadcrumbs.
class NavigationBreadcrumbs : public NavigatorObserver {
public:
    using Sink = std::function<void(const NavigationBreadcrumb&)>;
    explicit NavigationBreadcrumbs(Sink sink)
        : m_sink(std::move(sink))
    {
    }

    void didPush(const Route& route, const Route* previous) override
    {
        record(QStringLiteral("push"), route, previous);
    }
    void didPop(const Route& route, const Route* previous) override
    {
        record(QStringLiteral("pop"), route, previous);
    }
    void didReplace(const Route& route, const Route* replaced) override
    {
        record(QStringLiteral("replace"), route, replaced);
    }
    void didRemove(const Route& route, const Route* previous) override
    {
        record(QStringLiteral("remove"), route, previous);
    }

private:
    void record(const QString& action, const Route& route, const Route* other)
    {
        if (m_sink)
            m_sink({ action, other ? other->name : QString(), route.name });
    }
    Sink m_sink;
};

} // namespace zqv
