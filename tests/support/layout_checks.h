#pragma once

#include <QList>
#include <QQuickItem>
#include <QRectF>
#include <QString>

// Geometric checks of a shown screen: where items lie on it, whether one holds another.
namespace zqv::test {

/// The item's rectangle in the window's coordinates.
QRectF sceneRectOf(const QQuickItem* item);

/// Whether `inner` lies inside `outer` on screen (half a pixel of rounding allowed).
bool liesWithin(const QQuickItem* inner, const QQuickItem* outer);

/// Whether the two items share some area on screen.
bool overlap(const QQuickItem* a, const QQuickItem* b);

/// The visible items below `root` (itself included) called `name`.
QList<QQuickItem*> allShownNamed(QQuickItem* root, const QString& name);

/// The visible text items below `root` (itself included) whose text is `text`.
QList<QQuickItem*> allShownWithText(QQuickItem* root, const QString& text);

} // namespace zqv::test
