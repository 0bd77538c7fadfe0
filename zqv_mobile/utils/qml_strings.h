#pragma once

#include "utils/string_extentions.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zqv {

/// The text extensions of string_extentions.h, for QML.
class Strings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit Strings(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    Q_INVOKABLE QString toCapitalized(const QString& text) const
    {
        return zqv::toCapitalized(text);
    }
    Q_INVOKABLE QString toTitleCase(const QString& text) const { return zqv::toTitleCase(text); }
    Q_INVOKABLE QString toHumanReadable(const QString& text) const
    {
        return zqv::toHumanReadable(text);
    }
};

} // namespace zqv
