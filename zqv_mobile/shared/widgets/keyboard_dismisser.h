#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

namespace zqv {

/// Watches every press of a window, before any item sees it, and reports each tap (a press
/// released without moving past the drag distance) with its place in the window. It takes
/// nothing: the press and release go on to the items as if it were not there. Pointer
/// handlers cannot do this from above the pages: their grab keeps a tap from clicking the
/// button beneath.
class KeyboardDismisser : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged FINAL)

public:
    explicit KeyboardDismisser(QObject* parent = nullptr);
    ~KeyboardDismisser() override;

    QQuickWindow* window() const { return qobject_cast<QQuickWindow*>(m_window.data()); }
    void setWindow(QQuickWindow* window);

Q_SIGNALS:
    void windowChanged();
    /// A tap at `position`, in the window's (scene) coordinates.
    void tapped(QPointF position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// As a plain window: the filter still sees its events while ~QWindow runs, when it is
    /// no QQuickWindow any more.
    QPointer<QWindow> m_window;
    bool m_pressed = false;
    QPointF m_pressPosition;
};

} // namespace zqv
