/*
 * Finds which of the enlisted bars lies on the innermost page in front and calls its "back"
 * method, ranking the bars by the depth that frontDepth counts.
 */
#include "shared/widgets/zqv_cdk/back_key.h"

#include "router/stack_router.h"

#include <QQuickItem>
#include <QtQml/qqml.h>

namespace zqv {

int frontDepth(const RoutePage* page)
{
    int depth = 0;
    // A page on top of the root router gives 1; one on top of a router hosted by that page gives
    // 2.
    for (const RoutePage* at = page; at; at = at->router()->host(), ++depth) {
        const QList<RoutePage*> pages = at->router()->pages();
        if (pages.isEmpty() || pages.last() != at)
            return -1;
    }
    return page ? depth : -1;
}

void BackKey::enlist(QQuickItem* bar)
{
    m_bars.removeAll(nullptr);
    if (bar && !m_bars.contains(bar))
        m_bars.append(bar);
}

bool BackKey::press()
{
    QQuickItem* front = nullptr;
    int frontAt = -1;
    for (const QPointer<QQuickItem>& bar : std::as_const(m_bars)) {
        if (!bar || !bar->isVisible() || bar->property("leading").toString() != u"back")
            continue;
        const auto* attached = qobject_cast<StackRouterAttached*>(
            qmlAttachedPropertiesObject<StackRouter>(bar.data(), true));
        const int depth = attached ? frontDepth(attached->page()) : -1;
        // A covered bar has depth -1 and cannot win; on a tie the bar enlisted first stays.
        if (depth > frontAt) {
            front = bar;
            frontAt = depth;
        }
    }
    if (!front)
        return false;
    QMetaObject::invokeMethod(front, "back");
    return true;
}

} // namespace zqv

#include "moc_back_key.cpp"
