#pragma once

#include "core/errors/decoding_error.h"
#include "core/models/case_tag.h"
#include "core/models/enum_errors.h"
#include "core/models/enum_traits.h"
#include "core/models/json_text.h"
#include "core/models/record.h"
#include "core/models/sum_traits.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <boost/json.hpp>

namespace zqv {

namespace json = boost::json;

/// Where the decoder stands in the answer: a chain of keys and indexes built on the stack,
/// turned into text ("results[3].first_name") only when decoding fails.
struct JsonPath {
    const JsonPath* parent = nullptr;
    const char* key = nullptr;
    qsizetype index = -1;

    JsonPath child(const char* k) const { return { this, k, -1 }; }
    JsonPath at(qsizetype i) const { return { this, nullptr, i }; }
    QString text() const;
};

/// Decoding of the values that are no records: strict, by the rules of the value records.
[[noreturn]] void failDecoding(const char* typeName, const JsonPath& path, const char* problem);
QString decodeText(const json::value& v, const char* owner, const JsonPath& path);
qint64 decodeInteger(const json::value& v, const char* owner, const JsonPath& path);
double decodeDecimal(const json::value& v, const char* owner, const JsonPath& path);
bool decodeBoolean(const json::value& v, const char* owner, const JsonPath& path);
QDateTime decodeDateTime(const json::value& v, const char* owner, const JsonPath& path);

/// The value of `key` in `object`, or null when it has none. Answers mostly give their keys
/// in the order of the record's fields: `next` is where the key is looked for first, and
/// is left just after the key found.
const json::value* findKey(const json::object& object, const char* key, std::size_t& next);

/// ISO-8601: a date alone, or a date and a time with optional fractions and an optional zone
/// (Z or an offset); with a zone the value is UTC, without one local time.
std::optional<QDateTime> parseIsoDateTime(QStringView text);
/// "2024-05-01T10:00:00.000Z" for UTC, without the Z for local time.
QString formatIsoDateTime(const QDateTime& value);

json::string toJsonString(const QString& text);

template <class T> T decodeValue(const json::value& v, const char* owner, const JsonPath& path);
template <class T> json::value encodeValue(const T& value);

template <Record T> T decodeRecord(const json::object& object, const JsonPath& path)
{
    T record {};
    std::size_t next = 0;
    forEachField<T>([&](const auto& f) {
        using Member = typename std::decay_t<decltype(f)>::MemberType;
        if (!f.key)
            return;
        const JsonPath here = path.child(f.key);
        const json::value* v = findKey(object, f.key, next);
        if (!v || v->is_null()) {
            switch (f.presence) {
            case Presence::Required:
                if constexpr (Enumeration<Member>)
                    if (const auto problem = missingEnumProblem<Member>())
                        throw DecodingError(QString::fromUtf8(T::typeName), here.text(), *problem);
                failDecoding(T::typeName, here, "required value missing");
            case Presence::Optional:
                record.*(f.member) = Member {};
                return;
            case Presence::Default:
                record.*(f.member) = *f.fallback;
                return;
            }
        }
        if constexpr (isOptional<Member>)
            record.*(f.member) = decodeValue<typename Member::value_type>(*v, T::typeName, here);
        else
            record.*(f.member) = decodeValue<Member>(*v, T::typeName, here);
    });
    return record;
}

template <class... Cases>
std::variant<Cases...> decodeSum(
    const json::object& object, const char* owner, const JsonPath& path)
{
    using Sum = std::variant<Cases...>;
    static_assert((TaggedCase<Cases> && ...), "a decoded sum type needs tagged cases");
    const char* tagKey = std::variant_alternative_t<0, Sum>::tagKey;
    const json::value* tag = object.if_contains(tagKey);
    if (!tag || !tag->is_string())
        failDecoding(owner, path.child(tagKey), "case tag missing");
    std::optional<Sum> result;
    const auto tryCase = [&]<class C>(std::type_identity<C>) {
        if (!result && tag->as_string() == C::caseName)
            result.emplace(decodeRecord<C>(object, path));
    };
    (tryCase(std::type_identity<Cases> {}), ...);
    if (!result)
        failDecoding(owner, path.child(tagKey), "unknown case tag");
    return std::move(*result);
}

/// A type whose JSON form is not a plain field table decodes itself with
/// `static T decodeJson(const json::value&, const char* owner, const JsonPath&)`.
template <class T>
concept SelfDecoding = requires(const json::value& v, const char* owner, const JsonPath& path)
{
    {
        T::decodeJson(v, owner, path)
        } -> std::same_as<T>;
};

template <class T> T decodeValue(const json::value& v, const char* owner, const JsonPath& path)
{
    if constexpr (SelfDecoding<T>) {
        return T::decodeJson(v, owner, path);
    } else if constexpr (std::is_same_v<T, QString>) {
        return decodeText(v, owner, path);
    } else if constexpr (std::is_same_v<T, bool>) {
        return decodeBoolean(v, owner, path);
    } else if constexpr (std::is_same_v<T, qint64>) {
        return decodeInteger(v, owner, path);
    } else if constexpr (std::is_same_v<T, double>) {
        return decodeDecimal(v, owner, path);
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        return decodeDateTime(v, owner, path);
    } else if constexpr (std::is_same_v<T, json::value>) {
        return json::value(v, json::storage_ptr {}); // on the heap: the parse may use an arena
    } else if constexpr (std::is_same_v<T, CaseTag>) {
        return CaseTag { decodeText(v, owner, path) };
    } else if constexpr (Enumeration<T>) {
        std::optional<T> value;
        if (v.is_string()) {
            const auto& s = v.get_string();
            value = enumFromWire<T>(QString::fromUtf8(s.data(), qsizetype(s.size())));
        }
        if (!value) {
            if (const auto problem = unknownEnumProblem<T>(v))
                throw DecodingError(QString::fromUtf8(owner), path.text(), *problem);
            failDecoding(
                owner, path, v.is_string() ? "not one of the wire strings" : "expected a text");
        }
        return *value;
    } else if constexpr (isOptional<T>) {
        if (v.is_null())
            return std::nullopt;
        return decodeValue<typename T::value_type>(v, owner, path);
    } else if constexpr (isList<T>) {
        if (!v.is_array())
            failDecoding(owner, path, "expected a list");
        const auto& array = v.as_array();
        T list;
        list.reserve(qsizetype(array.size()));
        for (std::size_t i = 0; i < array.size(); ++i)
            list.append(
                decodeValue<typename T::value_type>(array[i], owner, path.at(qsizetype(i))));
        return list;
    } else if constexpr (Record<T>) {
        if (!v.is_object())
            failDecoding(T::typeName, path, "expected an object");
        return decodeRecord<T>(v.as_object(), path);
    } else if constexpr (isVariant<T>) {
        if constexpr (CustomSum<T>) {
            if (!v.is_object())
                failDecoding(SumTraits<T>::typeName, path, "expected an object");
            return SumTraits<T>::decode(v.as_object(), path);
        } else {
            if (!v.is_object())
                failDecoding(owner, path, "expected an object");
            return [&]<class... Cases>(std::type_identity<std::variant<Cases...>>) {
                return decodeSum<Cases...>(v.as_object(), owner, path);
            }(std::type_identity<T> {});
        }
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this type");
    }
}

template <Record T> json::object encodeRecord(const T& record)
{
    json::object object;
    if constexpr (TaggedCase<T>)
        object[T::tagKey] = T::caseName;
    forEachField<T>([&](const auto& f) {
        if (f.key)
            object[f.key] = encodeValue(record.*(f.member));
    });
    return object;
}

template <class T> json::value encodeValue(const T& value)
{
    if constexpr (std::is_same_v<T, QString>) {
        return toJsonString(value);
    } else if constexpr (std::is_same_v<T,
                             bool> || std::is_same_v<T, qint64> || std::is_same_v<T, double>) {
        return json::value(value);
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        return toJsonString(formatIsoDateTime(value));
    } else if constexpr (std::is_same_v<T, json::value>) {
        return value;
    } else if constexpr (std::is_same_v<T, CaseTag>) {
        return toJsonString(value.value);
    } else if constexpr (Enumeration<T>) {
        return toJsonString(wireString(value));
    } else if constexpr (isOptional<T>) {
        return value ? encodeValue(*value) : json::value(nullptr);
    } else if constexpr (isList<T>) {
        json::array array;
        array.reserve(std::size_t(value.size()));
        for (const auto& element : value)
            array.push_back(encodeValue(element));
        return array;
    } else if constexpr (Record<T>) {
        return encodeRecord(value);
    } else if constexpr (isVariant<T>) {
        return std::visit([](const auto& c) { return encodeValue(c); }, value);
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this type");
    }
}

/// Decodes a whole answer; throws DecodingError naming the key path on the first mismatch.
template <class T> T fromJson(const json::value& v)
{
    const char* owner = "value";
    if constexpr (Record<T>)
        owner = T::typeName;
    else if constexpr (CustomSum<T>)
        owner = SumTraits<T>::typeName;
    return decodeValue<T>(v, owner, JsonPath {});
}

/// Parses and decodes JSON text; malformed JSON is a DecodingError too.
template <class T> T fromJsonText(const QByteArray& text)
{
    ParseArena arena;
    boost::system::error_code ec;
    const json::value v = parseJsonText(
        std::string_view(text.constData(), std::size_t(text.size())), ec, arena.storage());
    if (ec)
        failDecoding("JSON", JsonPath {}, "malformed JSON");
    return fromJson<T>(v);
}

template <class T> json::value toJson(const T& value)
{
    return encodeValue(value);
}

/// The JSON text of a value, keys in field order.
template <class T> QByteArray toJsonText(const T& value)
{
    return QByteArray::fromStdString(json::serialize(encodeValue(value)));
}

} // namespace zqv
