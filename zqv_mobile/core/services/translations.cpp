/*
 * Loads a JSON translation file into one flat hash and looks labels up in it. The shared instance
 * loads its default table on first use; load() replaces the whole table.
 */
#include "core/services/translations.h"

#include <QFile>
#include <QJSEngine>
#include <QJsonDocument>
#include <QJsonObject>

namespace zqv {

namespace {

void flatten(const QJsonObject& object, const QString& prefix, QHash<QString, QString>& out)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        // For {"button": {"ok": "OK"}} the first level yields "button", and the recursion joins it
        // into "button.ok".
        const QString key = prefix.isEmpty() ? it.key() : prefix + u'.' + it.key();
        if (it->isObject())
            flatten(it->toObject(), key, out);
        else if (it->isString())
            out.insert(key, it->toString());
    }
}

} // namespace

Translations::Translations(QObject* parent)
    : QObject(parent)
{
}

Translations& Translations::instance()
{
    static Translations translations;
    // This initialiser runs once, so a failed load is not retried by later calls.
    static const bool loaded = translations.load();
    Q_UNUSED(loaded);
    return translations;
}

Translations* Translations::create(QQmlEngine*, QJSEngine*)
{
    // The object is a function static; without this the QML engine would delete it as its own.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

bool Translations::load(const QString& locale, const QString& folder)
{
    // Clearing first keeps a failed load from leaving the previous locale's texts.
    m_table.clear();
    QFile file(folder + u'/' + locale + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    m_table = parse(file.readAll());
    return !m_table.isEmpty();
}

QHash<QString, QString> Translations::parse(const QByteArray& json)
{
    QHash<QString, QString> table;
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (document.isObject())
        flatten(document.object(), QString(), table);
    return table;
}

QString Translations::translate(const QString& key) const
{
    return m_table.value(key, key);
}

} // namespace zqv

#include "moc_translations.cpp"
