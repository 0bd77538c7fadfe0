/*
 * Reads the packaged JSON once, at construction, flattens its nested objects into one hash of
 * dotted keys and answers lookups from that hash, which stays empty when the resource cannot be
 * opened or parsed.
 */
#include "shared/widgets/translation_lookup.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace zqv {

namespace {

void flatten(const QJsonObject& object, const QString& prefix, QHash<QString, QString>& out)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = prefix.isEmpty() ? it.key() : prefix + QLatin1Char('.') + it.key();
        // {"button": {"ok": "OK"}} gives the entry "button.ok". Numbers, arrays, booleans and
        // nulls are dropped, so text() returns their keys unchanged.
        if (it.value().isObject())
            flatten(it.value().toObject(), key, out);
        else if (it.value().isString())
            out.insert(key, it.value().toString());
    }
}

} // namespace

TranslationLookup::TranslationLookup(QObject* parent)
    : QObject(parent)
{
    QFile file(QStringLiteral(":/assets/translations/en.json"));
    if (file.open(QIODevice::ReadOnly))
        m_table = parse(file.readAll());
}

QString TranslationLookup::text(const QString& key) const
{
    return m_table.value(key, key);
}

QHash<QString, QString> TranslationLookup::parse(const QByteArray& json)
{
    QHash<QString, QString> table;
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    if (doc.isObject())
        flatten(doc.object(), QString(), table);
    return table;
}

} // namespace zqv
