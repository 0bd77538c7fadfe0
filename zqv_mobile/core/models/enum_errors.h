#pragma once

#include "core/models/enum_traits.h"

#include <QString>
#include <QStringList>
#include <boost/json.hpp>
#include <optional>

namespace zqv {

/// An enumeration whose "missing value" error lists its wire strings opts in with
/// `static constexpr bool listsSupportedValues = true;` in its `EnumTraits`. That message
/// quotes nothing received, so any enumeration may do so.
template <class E>
concept ListsSupportedValues = Enumeration<E> && requires
{
    requires bool(EnumTraits<E>::listsSupportedValues);
};

/// An enumeration whose "unknown value" error also quotes the value it refused opts in with
/// `static constexpr bool quotesReceivedValue = true;` besides. Only enumerations whose
/// values are no personal data may do so; the others name the key path alone.
template <class E>
concept QuotesReceivedValue = ListsSupportedValues<E> && requires
{
    requires bool(EnumTraits<E>::quotesReceivedValue);
};

/// "Start, Email_Verified, Activated": the wire strings in table order.
template <Enumeration E> QString supportedWireStrings()
{
    QStringList wires;
    for (const auto& entry : EnumTraits<E>::values)
        if (entry.wire)
            wires.append(QString::fromUtf8(entry.wire));
    return wires.join(QStringLiteral(", "));
}

/// The problem text for a required enumeration that is missing or null, or none when the
/// enumeration keeps the generic text.
template <Enumeration E> std::optional<QString> missingEnumProblem()
{
    if constexpr (ListsSupportedValues<E>)
        return QStringLiteral("A value must be provided. Supported values: ")
            + supportedWireStrings<E>();
    else
        return std::nullopt;
}

/// The problem text for a value that is none of the wire strings (or no string at all), or
/// none when the enumeration keeps the generic text, which leaves the value out.
template <Enumeration E>
std::optional<QString> unknownEnumProblem(const boost::json::value& received)
{
    if constexpr (QuotesReceivedValue<E>) {
        QString text;
        if (received.is_string()) {
            const auto& s = received.get_string();
            text = QString::fromUtf8(s.data(), qsizetype(s.size()));
        } else {
            text = QString::fromStdString(boost::json::serialize(received));
        }
        return u'`' + text + QStringLiteral("` is not one of the supported values: ")
            + supportedWireStrings<E>();
    } else {
        return std::nullopt;
    }
}

} // namespace zqv
