#include "shared/widgets/keyboard_dismisser.h"

#include <QGuiApplication>
#include <QPointerEvent>
#include <QStyleHints>

namespace zqv {

KeyboardDismisser::KeyboardDismisser(QObject* parent)
    : QObject(parent)
{
}

KeyboardDismisser::~KeyboardDismisser()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void KeyboardDismisser::setWindow(QQuickWindow* window)
{
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    m_pressed = false;
    if (m_window)
        m_window->installEventFilter(this);
    Q_EMIT windowChanged();
}

bool KeyboardDismisser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window || !event->isPointerEvent())
        return false;
    auto* pointer = static_cast<QPointerEvent*>(event);
    // One finger or the mouse's first button; a second point makes it no tap.
    if (pointer->pointCount() != 1) {
        m_pressed = false;
        return false;
    }
    const QEventPoint& point = pointer->point(0);
    const bool mouse = event->type() == QEvent::MouseButtonPress
        || event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseMove;
    if (mouse && event->type() != QEvent::MouseMove
        && static_cast<const QMouseEvent*>(event)->button() != Qt::LeftButton)
        return false;
    // A touch also arrives as a synthesised mouse event: the touch itself is enough.
    if (mouse && static_cast<const QMouseEvent*>(event)->source() != Qt::MouseEventNotSynthesized)
        return false;
    switch (point.state()) {
    case QEventPoint::Pressed:
        m_pressed = true;
        m_pressPosition = point.scenePosition();
        break;
    case QEventPoint::Updated:
        if (m_pressed
            && (point.scenePosition() - m_pressPosition).manhattanLength()
                > QGuiApplication::styleHints()->startDragDistance())
            m_pressed = false;
        break;
    case QEventPoint::Released:
        if (m_pressed) {
            m_pressed = false;
            // Once the items have had the release, so that what the tap does (a focus given
            // up, a field's error shown) cannot move the button it lands on.
            QMetaObject::invokeMethod(
                this, [this, at = point.scenePosition()] { Q_EMIT tapped(at); },
                Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace zqv

#include "moc_keyboard_dismisser.cpp"
