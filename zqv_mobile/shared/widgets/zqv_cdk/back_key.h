#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace zqv {

class RoutePage;

/// How deep `page` lies among the pages in front: the number of routers from its own out to
/// the root router when it is the top page of its router and each router's host is the top
/// page of its own; -1 when some page covers it (or there is no page).
int frontDepth(const RoutePage* page);

/// The back key (Escape) as the app bar's back button. Every app bar enlists; a press goes
/// back on the bar in front: of the shown bars whose leading button is the back button, the
/// one on the innermost page in front (a nested page's own bar before its host's). QML
/// reads it as the singleton `BackKey`; the shell's Escape shortcut presses it, and a
/// dialog or sheet that holds the keyboard keeps Escape for itself.
class BackKey : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit BackKey(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    Q_INVOKABLE void enlist(QQuickItem* bar);
    /// Goes back on the bar in front; false when no bar in front shows a back button.
    Q_INVOKABLE bool press();

private:
    QList<QPointer<QQuickItem>> m_bars;
};

} // namespace zqv
