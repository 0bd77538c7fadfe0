/*
 * Answers questions of position and visibility about a live item tree. The predicates map both
 * items to scene coordinates first, so items under different parents can be compared, and the
 * searches gather matches in the order of the walk.
 */
#include "support/layout_checks.h"

#include "support/shell_items.h"

namespace zqv::test {

QRectF sceneRectOf(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

bool liesWithin(const QQuickItem* inner, const QQuickItem* outer)
{
    return sceneRectOf(outer).adjusted(-0.5, -0.5, 0.5, 0.5).contains(sceneRectOf(inner));
}

bool overlap(const QQuickItem* a, const QQuickItem* b)
{
    const QRectF shared = sceneRectOf(a).intersected(sceneRectOf(b));
    // Both sides must exceed half a pixel, so items that merely touch do not overlap.
    return shared.width() > 0.5 && shared.height() > 0.5;
}

QList<QQuickItem*> allShownNamed(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> found;
    walkItems(root, [&](QQuickItem* item) {
        if (item->isVisible() && item->objectName() == name)
            found.append(item);
    });
    return found;
}

QList<QQuickItem*> allShownWithText(QQuickItem* root, const QString& text)
{
    QList<QQuickItem*> found;
    walkItems(root, [&](QQuickItem* item) {
        // An item without a text property yields an empty string, so an empty `text` matches it
        // too.
        if (item->isVisible() && item->property("text").toString() == text)
            found.append(item);
    });
    return found;
}

} // namespace zqv::test
