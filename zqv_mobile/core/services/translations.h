#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace zqv {

/// The localisation layer: translation tables read from assets/translations/<locale>.json
/// (nested objects flattened to dotted keys, "button.ok"). English is the only locale.
/// QML reads it as the singleton `Translations`: `Translations.translate("button.ok")`.
class Translations : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr auto fallbackLocale = "en";

    /// The run's one instance.
    static Translations& instance();
    static Translations* create(QQmlEngine*, QJSEngine*);

    /// Loads the locale's table; false (and the table left empty) when the file is missing
    /// or is not a JSON object. The instance loads the English table when first used.
    bool load(const QString& locale = QString::fromLatin1(fallbackLocale),
        const QString& folder = QStringLiteral(":/assets/translations"));

    /// The translation of `key`; a key that is not found comes back unchanged, so a label
    /// may be a key or a plain text.
    Q_INVOKABLE QString translate(const QString& key) const;

    bool isLoaded() const { return !m_table.isEmpty(); }

    /// The table of one translation file: nested objects flattened to dotted keys, values
    /// that are no text left out; bad JSON gives an empty table.
    static QHash<QString, QString> parse(const QByteArray& json);

private:
    explicit Translations(QObject* parent = nullptr);
    QHash<QString, QString> m_table;
};

/// Shorthand for C++ callers.
inline QString translate(const QString& key)
{
    return Translations::instance().translate(key);
}

} // namespace zqv
