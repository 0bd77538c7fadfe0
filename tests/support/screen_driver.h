#pragma once

#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

// Driving a screen shown in a test window: finding its items, clicking, typing, waiting for
// pages and popups to stop moving.
namespace zqv::test {

/// The first visible item called `name` (or, with `text`, showing that text) in the window,
/// dialogs included; null if none is shown.
QQuickItem* findShown(QQuickWindow& window, const QString& name, const QString& text = {});

/// The item called `name` (or showing `text`) once it is shown and has stopped moving.
QQuickItem* waitForShown(QQuickWindow& window, const QString& name, const QString& text = {});

/// Lets queued work and bindings run.
void settle();

/// A left click in the middle of `item`, once it stays in place (a test failure if null).
void click(QQuickWindow& window, QQuickItem* item);

/// Types `text` into the text field `field` (a kit field, whose `field` is its input).
void type(QQuickWindow& window, QObject* field, const QString& text);

/// Waits until no page of the window's stacks is moving.
void waitForTransitions(QQuickWindow& window);

/// Delivers the deletes still pending, lets go of the pictures Qt Quick keeps for reuse, and
/// lets the window draw once more: for a window whose items are gone and that is about to
/// close. Qt Quick's software scene graph frees the texture of a picture no longer used at
/// its next frame only, and never once the window is gone: a window closed with its items,
/// or right after them, would leave their pictures allocated.
void drawAfterDeletes(QQuickWindow& window);

/// Lets the window draw one more frame, which lays out (polishes) what changed before it.
void drawOnce(QQuickWindow& window);

/// The item's `text`, or "<not shown>" without an item.
QString textOfItem(QQuickItem* item);

} // namespace zqv::test
