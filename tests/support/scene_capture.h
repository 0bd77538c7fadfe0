#pragma once

#include "support/qml_fault_guard.h"

#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace zqv::test {

/// One QML component of the application (module Zqv) in its own offscreen window, for
/// tests that drive a screen and look at what it draws.
class SceneCapture {
public:
    /// Builds `qml` (a QML document that imports what it uses, usually "import Zqv") at the
    /// window size; `ok()` tells whether it loaded, `errors()` why not.
    SceneCapture(const QByteArray& qml, QSize size, const QVariantMap& initialProperties = {});
    ~SceneCapture();

    bool ok() const { return m_root != nullptr; }
    QString errors() const { return m_errors; }
    QQuickItem* root() const { return m_root; }
    QQuickWindow& window() { return *m_window; }
    QQmlEngine& engine() { return m_engine; }

    /// The first object below the root whose objectName is `name`.
    QObject* find(const QString& name) const;

    /// Grabs the window; when ZQV_SCREENSHOT_DIR is set and `name` is not empty, also writes it
    /// there as <name>.png.
    QImage shot(const QString& name);

private:
    QmlFaultGuard m_qmlFaults;
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QQuickItem* m_root = nullptr;
    QString m_errors;
};

} // namespace zqv::test
