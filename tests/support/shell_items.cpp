/*
 * Answers questions about the application's shell by walking its item tree: which items are shown,
 * whether pages are moving, what the open drawer holds. Nearly all of it rests on walkItems, whose
 * visitor cannot stop the walk, so the searches keep their first match and ignore later ones. The
 * drawer functions take the object that openDrawer returns. Apart from clickItem and unloadShell,
 * the functions only read the state of the moment and do not wait for it to change.
 */
#include "support/shell_items.h"

#include "support/screen_driver.h"

#include <QTest>

namespace zqv::test {

bool isOfType(const QObject* object, const char* type)
{
    // The QML engine adds a suffix to the class name of a type written in QML, as in
    // DrawerTile_QMLTYPE_12, so only the start is compared. A type named DrawerTileRow would match
    // "DrawerTile" as well.
    return QByteArray(object->metaObject()->className()).startsWith(type);
}

namespace {

QQuickItem* contentOf(QObject* drawer)
{
    // Null without a drawer or a content item. walkItems accepts that, so drawerTile then returns
    // null and selectedTiles an empty list.
    return drawer ? drawer->property("contentItem").value<QQuickItem*>() : nullptr;
}

} // namespace

void walkItems(QQuickItem* item, const std::function<void(QQuickItem*)>& visit)
{
    if (!item)
        return;
    // Visited before its children, so searches that keep the first match prefer the outer item.
    visit(item);
    for (QQuickItem* child : item->childItems())
        walkItems(child, visit);
}

QList<QQuickItem*> shownOfType(QQuickItem* root, const char* type)
{
    QList<QQuickItem*> found;
    walkItems(root, [&](QQuickItem* item) {
        if (item->isVisible() && isOfType(item, type))
            found.append(item);
    });
    return found;
}

QQuickItem* shownNamed(QQuickItem* root, const QString& name)
{
    QQuickItem* found = nullptr;
    walkItems(root, [&](QQuickItem* item) {
        if (!found && item->isVisible() && item->objectName() == name)
            found = item;
    });
    return found;
}

bool stacksSettled(QQuickItem* root)
{
    bool busy = false;
    walkItems(root, [&](QQuickItem* item) {
        if (item->objectName() == QLatin1String("routerStack") && item->property("busy").toBool())
            busy = true;
    });
    return !busy;
}

QObject* openDrawer(QQuickItem* root)
{
    QObject* found = nullptr;
    walkItems(root, [&](QQuickItem* item) {
        // A popup is not an item and is missing from childItems(), so the plain object children of
        // each item are searched.
        for (QObject* child : item->children())
            if (!found && isOfType(child, "ZQVDrawer") && child->property("opened").toBool())
                found = child;
    });
    return found;
}

QStringList drawerLabels(QObject* drawer)
{
    QStringList labels;
    // Needs a drawer, unlike the tile functions. An entry without a label adds an empty string, so
    // positions still match the entries.
    for (const QVariant& entry : drawer->property("entries").toList())
        labels.append(entry.toMap().value(QStringLiteral("label")).toString());
    return labels;
}

QQuickItem* drawerTile(QObject* drawer, const QString& label)
{
    QQuickItem* found = nullptr;
    walkItems(contentOf(drawer), [&](QQuickItem* item) {
        if (!found && isOfType(item, "DrawerTile") && item->property("label").toString() == label)
            found = item;
    });
    return found;
}

QStringList selectedTiles(QObject* drawer)
{
    QStringList labels;
    walkItems(contentOf(drawer), [&](QQuickItem* item) {
        if (isOfType(item, "DrawerTile") && item->property("selected").toBool())
            labels.append(item->property("label").toString());
    });
    return labels;
}

void clickItem(QQuickWindow* window, QQuickItem* item)
{
    QVERIFY(item);
    // Clicks where the item is now, without the redrawing and settling that click does: the item
    // must already be at rest, and the caller has to wait for the effects.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
}

void unloadShell(QQuickWindow& window)
{
    // An inactive Loader gives up its item through a deferred deletion, which drawAfterDeletes
    // delivers at the end of this function.
    for (QQuickItem* item : window.contentItem()->childItems())
        if (item->inherits("QQuickLoader"))
            item->setProperty("active", false);
    // Qt Quick Dialogs gives the window the part shown of every file dialog that was opened,
    // and keeps it there after the dialog itself is gone.
    for (QObject* child : window.children())
        if (child->inherits("QQuickFileDialogImpl"))
            delete child;
    drawAfterDeletes(window);
}

} // namespace zqv::test
