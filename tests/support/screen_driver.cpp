/*
 * Finds items by walking the window's visual tree, sends them mouse and key events, and waits
 * until the screen is at rest. The waits run the event loop between looks at the tree, since
 * animations and queued work advance only there. A test usually gets an item from waitForShown and
 * passes it to click or type, which both settle afterwards. The drawing helpers at the end make
 * the window render a frame on demand.
 */
#include "support/screen_driver.h"

#include "support/await_task.h"

#include <QCoreApplication>
#include <QTest>
#include <functional>

namespace zqv::test {

namespace {

/// Whether no popup or page around `item` is still moving in (fading or growing).
bool stoppedMoving(QQuickItem* item)
{
    // Opacity and scale are stored per item and not inherited: a label inside a popup at scale
    // 0.95 reports 1.0 itself, so its ancestors are checked too. An item that rests at opacity 0.5
    // would never count as stopped.
    for (QQuickItem* up = item; up; up = up->parentItem())
        if (!qFuzzyCompare(up->opacity(), 1.0) || !qFuzzyCompare(up->scale(), 1.0))
            return false;
    return true;
}

} // namespace

QQuickItem* findShown(QQuickWindow& window, const QString& name, const QString& text)
{
    std::function<QQuickItem*(QQuickItem*)> walk = [&](QQuickItem* item) -> QQuickItem* {
        // A hidden item hides its children too, so the whole branch is skipped.
        if (!item->isVisible())
            return nullptr;
        // An empty name or text matches everything; with both empty the result is the content item
        // itself. A parent is tested before its children.
        if ((name.isEmpty() || item->objectName() == name)
            && (text.isEmpty() || item->property("text").toString() == text))
            return item;
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* found = walk(child))
                return found;
        return nullptr;
    };
    return walk(window.contentItem());
}

QQuickItem* waitForShown(QQuickWindow& window, const QString& name, const QString& text)
{
    QQuickItem* found = nullptr;
    spinUntil([&] {
        QCoreApplication::processEvents();
        // Looked up anew each round, so an item that was replaced meanwhile is not held on to.
        found = findShown(window, name, text);
        return found && stoppedMoving(found);
    });
    return found;
}

void settle()
{
    // Work done in one pass may queue more, which the next pass picks up.
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents();
}

void click(QQuickWindow& window, QQuickItem* item)
{
    // Reports the failure and leaves this function only; the caller runs on.
    QVERIFY2(item, "nothing to click");
    // Positioners and layouts place items when the window is drawn: draw until the target
    // stays where it is (a dialog grows into place over a frame or two).
    QRectF place;
    for (int frame = 0; frame < 10; ++frame) {
        const QRectF now = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        // The first round has no earlier place to compare with, so at least one frame is drawn. An
        // item at x 0, then 10, then 10 ends the loop in the third round, after two draws. One
        // still moving after ten draws is clicked where it is then.
        if (frame > 0 && now == place)
            break;
        place = now;
        window.grabWindow();
        QCoreApplication::processEvents();
    }
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
    settle();
}

void type(QQuickWindow& window, QObject* field, const QString& text)
{
    QVERIFY2(field, "no such field");
    auto* input = field->property("field").value<QQuickItem*>();
    QVERIFY2(input, "not a text field");
    // Key events go to the window, which passes them to the item with active focus, so focus must
    // come first. Each character is sent as Latin-1, so the text has to stay within that set.
    input->forceActiveFocus();
    for (const QChar c : text)
        QTest::keyClick(&window, c.toLatin1());
    settle();
}

void waitForTransitions(QQuickWindow& window)
{
    std::function<bool(QQuickItem*)> moving = [&](QQuickItem* item) {
        if (item->objectName() == u"routerStack" && item->property("busy").toBool())
            return true;
        for (QQuickItem* child : item->childItems())
            if (moving(child))
                return true;
        return false;
    };
    spinUntil([&] {
        QCoreApplication::processEvents();
        return !moving(window.contentItem());
    });
}

void drawAfterDeletes(QQuickWindow& window)
{
    // Deletions asked for with deleteLater wait for an event loop; naming their event type
    // delivers them now. They come first so that the pictures are out of use when the resources
    // are released and the frame is drawn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window.releaseResources();
    drawOnce(window);
}

void drawOnce(QQuickWindow& window)
{
    // A window that is not exposed renders nothing, and the wait below would only time out.
    if (!window.isExposed())
        return;
    bool drawn = false;
    // Connected before the update is requested, so the frame cannot be missed. With the window as
    // context, the lambda runs in the window's thread even if a render thread emits the signal.
    const QMetaObject::Connection watch = QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window, [&drawn] { drawn = true; });
    window.update();
    if (!QTest::qWaitFor([&] { return drawn; }))
        qWarning("drawOnce: the window drew no frame");
    // The lambda refers to a local variable, so it must not outlive this call.
    QObject::disconnect(watch);
}

QString textOfItem(QQuickItem* item)
{
    return item ? item->property("text").toString() : QStringLiteral("<not shown>");
}

} // namespace zqv::test
