#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zqv {

/// The text font of the application. Open Sans ships with the assets; loading it is
/// idempotent, so the start-up and the theme may both ask for it.
class AppFonts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString family READ family CONSTANT FINAL)

public:
    explicit AppFonts(QObject* parent = nullptr);

    /// Registers every shipped face with the font database and returns the family name
    /// (a generic sans-serif family when no face could be loaded).
    static QString load();

    QString family() const { return load(); }
};

} // namespace zqv
