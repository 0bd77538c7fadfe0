#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zqv {

/// Looks labels up in the English translation table (":/assets/translations/en.json").
/// A key that is not found is returned unchanged, so a label may be a key or plain text.
/// Keys are flat ("button.ok") or dotted paths into nested objects.
class TranslationLookup : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit TranslationLookup(QObject* parent = nullptr);

    Q_INVOKABLE QString text(const QString& key) const;

    /// The table parsed from JSON text; bad JSON gives an empty table.
    static QHash<QString, QString> parse(const QByteArray& json);

private:
    QHash<QString, QString> m_table;
};

} // namespace zqv
