#pragma once

#include <QString>
#include <iterator>
#include <optional>
#include <type_traits>

namespace zqv {

/// One value of an enumeration: the value, its name in the code and its wire string
/// (nullptr for enumerations without a JSON form).
template <class E> struct EnumValue {
    E value;
    const char* name;
    const char* wire = nullptr;
};

/// An enumeration joins the value-record mechanism by specialising this template:
///
///   template <> struct EnumTraits<Gender> {
///       static constexpr const char* typeName = "Gender";
///       static constexpr EnumValue<Gender> values[] = {{Gender::male, "male", "male"}, ...};
///   };
template <class E> struct EnumTraits;

template <class E>
concept Enumeration = std::is_enum_v<E> && requires
{
    {
        EnumTraits<E>::typeName
        } -> std::convertible_to<const char*>;
    std::size(EnumTraits<E>::values);
};

template <Enumeration E> constexpr const EnumValue<E>* findEnumValue(E value)
{
    for (const auto& entry : EnumTraits<E>::values)
        if (entry.value == value)
            return &entry;
    return nullptr;
}

/// The value's name in the code ("ready").
template <Enumeration E> QString enumName(E value)
{
    const auto* entry = findEnumValue(value);
    return entry ? QString::fromUtf8(entry->name) : QString();
}

/// The text form: the enumeration's name, a dot and the value's name ("AnalysisStatus.ready").
template <Enumeration E> QString enumText(E value)
{
    return QString::fromUtf8(EnumTraits<E>::typeName) + u'.' + enumName(value);
}

/// The wire string ("DNA Analyzed").
template <Enumeration E> QString wireString(E value)
{
    const auto* entry = findEnumValue(value);
    return entry && entry->wire ? QString::fromUtf8(entry->wire) : QString();
}

/// The value whose wire string is exactly `wire` (case included).
template <Enumeration E> std::optional<E> enumFromWire(QStringView wire)
{
    for (const auto& entry : EnumTraits<E>::values)
        if (entry.wire && wire == QString::fromUtf8(entry.wire))
            return entry.value;
    return std::nullopt;
}

/// The value whose name in the code is `name`.
template <Enumeration E> std::optional<E> enumFromName(QStringView name)
{
    for (const auto& entry : EnumTraits<E>::values)
        if (name == QString::fromUtf8(entry.name))
            return entry.value;
    return std::nullopt;
}

} // namespace zqv
