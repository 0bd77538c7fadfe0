#pragma once

#include <QList>
#include <concepts>
#include <optional>
#include <tuple>
#include <type_traits>
#include <variant>

namespace zqv {

/// How a field reacts to a key that is missing or null in a JSON answer.
enum class Presence {
    Required, ///< missing or null fails the decoding
    Optional, ///< missing or null gives no value (the member is a std::optional)
    Default, ///< missing or null gives the field's fallback; another kind still fails
};

/// One row of a record's field table: the member, its name in the code (text form and QML
/// view), its wire key (nullptr: the field has no JSON form) and its presence rule.
template <class Owner, class Member> struct Field {
    using OwnerType = Owner;
    using MemberType = Member;

    const char* name;
    const char* key;
    Member Owner::*member;
    Presence presence = Presence::Required;
    std::optional<Member> fallback = std::nullopt;
    bool secret = false;

    /// Missing or null gives `value` (a list key with an empty default: `.defaultsTo({})`).
    Field defaultsTo(Member value) const
    {
        Field copy = *this;
        copy.presence = Presence::Default;
        copy.fallback = std::move(value);
        return copy;
    }

    /// Passwords and tokens: printed as *** in every text form.
    Field secretValue() const
    {
        Field copy = *this;
        copy.secret = true;
        return copy;
    }
};

template <class T> inline constexpr bool isOptional = false;
template <class T> inline constexpr bool isOptional<std::optional<T>> = true;

template <class T> inline constexpr bool isList = false;
template <class T> inline constexpr bool isList<QList<T>> = true;

template <class T> inline constexpr bool isVariant = false;
template <class... Ts> inline constexpr bool isVariant<std::variant<Ts...>> = true;

/// A field whose presence follows its type: optional for a std::optional member, else
/// required.
template <class Owner, class Member>
Field<Owner, Member> field(const char* name, const char* key, Member Owner::*member)
{
    return { name, key, member, isOptional<Member> ? Presence::Optional : Presence::Required };
}

/// A value record: a plain struct with `static constexpr const char* typeName` and a
/// `static const auto& fields()` returning a tuple of `Field`s in the documented order.
template <class T>
concept Record = std::is_class_v<T> && requires
{
    {
        T::typeName
        } -> std::convertible_to<const char*>;
    T::fields();
};

/// A case of a sum type: a record that also names its sum and its case
/// (`sumName = "AuthState"`, `caseName = "initial"`). Its text form is "AuthState.initial()".
/// A case may name the JSON key that carries the case name (`tagKey = "runtimeType"`).
template <class T>
concept SumCase = Record<T> && requires
{
    {
        T::sumName
        } -> std::convertible_to<const char*>;
    {
        T::caseName
        } -> std::convertible_to<const char*>;
};

template <class T>
concept TaggedCase = SumCase<T> && requires
{
    {
        T::tagKey
        } -> std::convertible_to<const char*>;
};

/// Calls `f(field)` for each row of the record's table, in order.
template <Record T, class F> void forEachField(F&& f)
{
    std::apply([&](const auto&... fields) { (f(fields), ...); }, T::fields());
}

/// The text form's name of a record: "PatientModel", or "Patient.details" for a sum case.
template <Record T> QString recordName()
{
    if constexpr (SumCase<T>)
        return QString::fromUtf8(T::sumName) + u'.' + QString::fromUtf8(T::caseName);
    else
        return QString::fromUtf8(T::typeName);
}

/// Overloaded lambdas for std::visit.
template <class... Fs> struct overloaded : Fs... {
    using Fs::operator()...;
};
template <class... Fs> overloaded(Fs...) -> overloaded<Fs...>;

} // namespace zqv
