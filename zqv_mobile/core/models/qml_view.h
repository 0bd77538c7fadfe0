#pragma once

#include "core/models/case_tag.h"
#include "core/models/enum_traits.h"
#include "core/models/record.h"
#include "core/models/text_form.h"

#include <QDateTime>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <array>
#include <boost/json.hpp>

namespace zqv {

QVariant jsonToVariant(const boost::json::value& value);

/// The names of a record's fields as the keys of its QML view, made once per type: every
/// row of a list has a view, and its keys are shared rather than made again for each.
template <Record T> const auto& viewFieldNames()
{
    static const auto names = std::apply(
        [](const auto&... f) {
            return std::array<QString, sizeof...(f)> { QString::fromUtf8(f.name)... };
        },
        T::fields());
    return names;
}

/// What QML reads of a value: a record becomes a map of field names, a sum case the same
/// map with "case" holding the case name, a list an array, an enumeration the value's
/// name, an absent value undefined.
template <class T> QVariant toVariant(const T& value)
{
    if constexpr (
        std::is_same_v<T,
            QString> || std::is_same_v<T, bool> || std::is_same_v<T, double> || std::is_same_v<T, QDateTime>) {
        return QVariant::fromValue(value);
    } else if constexpr (std::is_integral_v<T>) {
        return QVariant::fromValue(qint64(value));
    } else if constexpr (std::is_same_v<T, boost::json::value>) {
        return jsonToVariant(value);
    } else if constexpr (Enumeration<T>) {
        return enumName(value);
    } else if constexpr (isOptional<T>) {
        return value ? toVariant(*value) : QVariant();
    } else if constexpr (isList<T>) {
        QVariantList list;
        list.reserve(value.size());
        for (const auto& element : value)
            list.append(toVariant(element));
        return list;
    } else if constexpr (Record<T>) {
        QVariantMap map;
        if constexpr (SumCase<T>) {
            static const QString caseName = QString::fromUtf8(T::caseName);
            map.insert(QStringLiteral("case"), caseName);
        }
        const auto& names = viewFieldNames<T>();
        std::size_t i = 0;
        forEachField<T>([&](const auto& f) {
            using Member = typename std::decay_t<decltype(f)>::MemberType;
            if constexpr (!std::is_same_v<Member, CaseTag>)
                map.insert(names[i], toVariant(value.*(f.member)));
            ++i;
        });
        return map;
    } else if constexpr (isVariant<T>) {
        return std::visit([](const auto& c) { return toVariant(c); }, value);
    } else if constexpr (std::is_same_v<T, std::monostate>) {
        return QVariant();
    } else if constexpr (requires {
                             {
                                 value.qmlView()
                                 } -> std::convertible_to<QVariant>;
                         }) {
        return value.qmlView(); // values with a view of their own (form inputs)
    } else if constexpr (HasTextForm<T>) {
        return QVariant(value.textForm()); // a failure's error
    } else {
        static_assert(sizeof(T) == 0, "no QML view for this type");
    }
}

} // namespace zqv
