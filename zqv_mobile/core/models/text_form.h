#pragma once

#include "core/models/case_tag.h"
#include "core/models/enum_traits.h"
#include "core/models/record.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <boost/json.hpp>

namespace zqv {

/// A value that is no record but has a text form of its own (the error a failure holds).
template <class T>
concept HasTextForm = requires(const T& value)
{
    {
        value.textForm()
        } -> std::convertible_to<QString>;
};

/// The number in plain decimal digits, the shortest that read back the same value, with a
/// decimal point: "12.0", "12.5", "100.0", "0.0000001"; never in exponent form.
QString decimalText(double value);
/// "2024-05-01 10:00:00.000Z" for UTC, without the Z for local time.
QString dateTimeText(const QDateTime& value);

/// The text form of any value: records as "Name(field: value, ...)", sum cases as
/// "Sum.case(...)", enumerations as "Enum.value", lists as "[a, b]", absent values as "null".
template <class T> QString textOf(const T& value)
{
    if constexpr (std::is_same_v<T, QString>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? QStringLiteral("true") : QStringLiteral("false");
    } else if constexpr (std::is_integral_v<T>) {
        return QString::number(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return decimalText(value);
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        return dateTimeText(value);
    } else if constexpr (std::is_same_v<T, boost::json::value>) {
        return QString::fromStdString(boost::json::serialize(value));
    } else if constexpr (Enumeration<T>) {
        return enumText(value);
    } else if constexpr (isOptional<T>) {
        return value ? textOf(*value) : QStringLiteral("null");
    } else if constexpr (isList<T>) {
        QStringList parts;
        for (const auto& element : value)
            parts.append(textOf(element));
        return u'[' + parts.join(QStringLiteral(", ")) + u']';
    } else if constexpr (Record<T>) {
        QStringList parts;
        forEachField<T>([&](const auto& f) {
            using Member = typename std::decay_t<decltype(f)>::MemberType;
            if constexpr (!std::is_same_v<Member, CaseTag>)
                parts.append(QString::fromUtf8(f.name) + QStringLiteral(": ")
                    + (f.secret ? QStringLiteral("***") : textOf(value.*(f.member))));
        });
        return recordName<T>() + u'(' + parts.join(QStringLiteral(", ")) + u')';
    } else if constexpr (isVariant<T>) {
        return std::visit([](const auto& c) { return textOf(c); }, value);
    } else if constexpr (std::is_same_v<T, std::monostate>) {
        return QStringLiteral("null");
    } else if constexpr (HasTextForm<T>) {
        return value.textForm(); // form inputs, a failure's error
    } else {
        static_assert(sizeof(T) == 0, "no text form for this type");
    }
}

} // namespace zqv
