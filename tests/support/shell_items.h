#pragma once

#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <functional>

namespace zqv::test {

/// Whether `object` was made from the QML type `type` (its class name starts with it).
bool isOfType(const QObject* object, const char* type);

/// `item` and every item below it, hidden ones included.
void walkItems(QQuickItem* item, const std::function<void(QQuickItem*)>& visit);

/// The visible items below `root` made from the QML type `type`.
QList<QQuickItem*> shownOfType(QQuickItem* root, const char* type);

/// The first visible item below `root` whose objectName is `name`, or null.
QQuickItem* shownNamed(QQuickItem* root, const QString& name);

/// No page moves: every router view's stack below `root` has finished its transition.
bool stacksSettled(QQuickItem* root);

/// The open drawer of a page below `root` (a popup: an object declared in an item), or null.
QObject* openDrawer(QQuickItem* root);

/// The labels of the drawer's entries, top to bottom.
QStringList drawerLabels(QObject* drawer);

/// The drawer's tile labelled `label`, or null.
QQuickItem* drawerTile(QObject* drawer, const QString& label);

/// The labels of the drawer's highlighted tiles.
QStringList selectedTiles(QObject* drawer);

/// A left click in the middle of `item`.
void clickItem(QQuickWindow* window, QQuickItem* item);

/// Unloads the application's shell from its window (App.qml) before the window closes, so
/// that the scene graph frees the pictures it drew (see drawAfterDeletes), with what the file
/// dialogs opened in it left behind. The window's other items stay: the splash shows no
/// pictures, and Qt's own (the popups' overlay) may not be deleted before the window.
void unloadShell(QQuickWindow& window);

} // namespace zqv::test
