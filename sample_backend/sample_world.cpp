/*
 * Loads the world's JSON from the application's resources once and hands out pointers and
 * references into that tree, so a change made through them changes the stored record. Record
 * lookups scan their list from the front and give null when nothing matches, while an unknown list
 * name throws. A pointer to a record holds only until its array grows, shrinks or is replaced. The
 * free functions convert between JSON and Qt: textOf() turns a missing value into empty text,
 * whereas idOf() throws.
 */
#include "sample_world.h"

#include <QFile>
#include <stdexcept>

namespace zqv::sample {

// Throws when the resource cannot be opened, when its text is not valid JSON and when the top
// level is not an object, so a constructed world has always been parsed.
SampleWorld::SampleWorld()
{
    QFile file(QStringLiteral(":/sample_world/world.json"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the sample world's data file is missing");
    const QByteArray bytes = file.readAll();
    m_data
        = json::parse(json::string_view(bytes.constData(), std::size_t(bytes.size()))).as_object();
}

json::array& SampleWorld::list(const char* name)
{
    return m_data.at(name).as_array();
}

const json::array& SampleWorld::list(const char* name) const
{
    return m_data.at(name).as_array();
}

json::object* SampleWorld::find(const char* name, qint64 id)
{
    for (json::value& record : list(name))
        if (idOf(record.as_object()) == id)
            return &record.as_object();
    return nullptr;
}

const json::object* SampleWorld::find(const char* name, qint64 id) const
{
    // Shares the mutable search, which itself changes nothing; the result becomes const again on
    // return.
    return const_cast<SampleWorld*>(this)->find(name, id);
}

// Ignores case and the spaces around the argument; the stored address is not trimmed.
json::object* SampleWorld::accountByEmail(const QString& email)
{
    for (json::value& record : list("accounts"))
        if (textOf(record.as_object(), "email").compare(email.trimmed(), Qt::CaseInsensitive) == 0)
            return &record.as_object();
    return nullptr;
}

// Compares barcodes as text, so leading zeros count: "0123" does not find "123".
json::object* SampleWorld::productByUpc(const QString& upc)
{
    for (json::value& record : list("products"))
        if (textOf(record.as_object(), "upc") == upc)
            return &record.as_object();
    return nullptr;
}

const json::object* SampleWorld::productByUpc(const QString& upc) const
{
    return const_cast<SampleWorld*>(this)->productByUpc(upc);
}

json::object* SampleWorld::patientOfAccount(qint64 accountId)
{
    for (json::value& record : list("patients"))
        if (optionalIdOf(record.as_object(), "account") == accountId)
            return &record.as_object();
    return nullptr;
}

// Searches only this patient's lists, so the id of another patient's list gives null.
json::object* SampleWorld::watchlist(qint64 patientId, qint64 watchlistId)
{
    json::object* patient = find("patients", patientId);
    if (!patient)
        return nullptr;
    for (json::value& record : patient->at("watchlists").as_array())
        if (idOf(record.as_object()) == watchlistId)
            return &record.as_object();
    return nullptr;
}

QString SampleWorld::text(const char* key) const
{
    return textOf(m_data.if_contains(key));
}

// Unlike text(), throws when the key is missing or its value is not a number that fits.
qint64 SampleWorld::number(const char* key) const
{
    return m_data.at(key).to_number<qint64>();
}

// Accepts null so that the result of if_contains() can be passed straight in; a value of another
// type, such as a number, also reads as empty.
QString textOf(const json::value* value)
{
    if (!value || !value->is_string())
        return {};
    return QString::fromUtf8(value->as_string().data(), qsizetype(value->as_string().size()));
}

QString textOf(const json::object& record, const char* key)
{
    return textOf(record.if_contains(key));
}

qint64 idOf(const json::object& record, const char* key)
{
    return record.at(key).to_number<qint64>();
}

// Missing and null both mean "no reference"; any other value has to be a number, or the conversion
// throws.
std::optional<qint64> optionalIdOf(const json::object& record, const char* key)
{
    const json::value* value = record.if_contains(key);
    if (!value || value->is_null())
        return std::nullopt;
    return value->to_number<qint64>();
}

json::string jsonText(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return json::string(json::string_view(utf8.constData(), std::size_t(utf8.size())));
}

// Among records 7, 9 and 4, id 9 is at place 2; an id that is not there gives 0, which is no valid
// place.
qint64 positionOf(const json::array& records, qint64 id)
{
    for (std::size_t i = 0; i < records.size(); ++i)
        if (idOf(records.at(i).as_object()) == id)
            return qint64(i) + 1;
    return 0;
}

} // namespace zqv::sample
