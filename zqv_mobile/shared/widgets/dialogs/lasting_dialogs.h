#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace zqv {

/// Opens `type`, a dialog of the application's QML module (its type name), over the window
/// of `from`, with `properties` set before it is complete (so that the holders it makes get
/// them). The window owns it, not `from`: it is made in the engine's root context, stays open
/// and working after the page that opened it has gone, and is deleted once it emits
/// `finished()`, or, a dialog without that signal, once it has closed. Returns the dialog,
/// or null when it could not be made.
QObject* openLastingDialog(QQuickItem* from, const QString& type, const QVariantMap& properties);

/// `openLastingDialog` for QML, as the singleton `LastingDialogs`.
class LastingDialogs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit LastingDialogs(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    Q_INVOKABLE QObject* open(
        QQuickItem* from, const QString& type, const QVariantMap& properties = {}) const
    {
        return openLastingDialog(from, type, properties);
    }
};

} // namespace zqv
