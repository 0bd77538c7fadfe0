#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zqv {

/// The text font of the application: Open Sans, whose faces ship with the assets (the
/// controls' configuration names it too). Registering them is idempotent; the window does
/// it once its first frame, the splash, is up, since the splash draws no text.
class AppFonts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString family READ family CONSTANT FINAL)

public:
    explicit AppFonts(QObject* parent = nullptr);

    /// Registers every shipped face with the font database, once. Where none can be loaded,
    /// text in the family falls back to the platform's sans-serif.
    Q_INVOKABLE static void load();

    static QString family() { return QStringLiteral("Open Sans"); }
};

} // namespace zqv
