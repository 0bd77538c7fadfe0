#pragma once

#include "utils/string_extentions.h"

#include <QFont>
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
    /// The width of the widest of `text`'s blank-separated words in `font`, rounded up (0
    /// for none): a box at least that wide wraps the text between its words only.
    Q_INVOKABLE qreal widestWordWidth(const QString& text, const QFont& font) const;
};

} // namespace zqv
