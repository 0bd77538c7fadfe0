#pragma once

#include "core/errors/decoding_error.h"
#include "core/models/case_tag.h"
#include "core/models/enum_traits.h"
#include "core/models/record.h"

#include <QDateTime>
#include <QJSValue>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace zqv {

/// The way back from the QML view: what QML passes (maps by field name, arrays, enumeration
/// names, sum cases as maps with "case") becomes a value, strictly, driven by the same
/// field tables. A missing field takes its fallback or none where the table allows it; any
/// other mismatch is a DecodingError naming the field path.
template <class T> T fromVariant(const QVariant& value, const char* owner, const QString& path);

namespace detail {

[[noreturn]] inline void failVariant(const char* owner, const QString& path, const char* problem)
{
    throw DecodingError(QString::fromUtf8(owner), path, QString::fromUtf8(problem));
}

inline QString childPath(const QString& path, const char* name)
{
    return path.isEmpty() ? QString::fromUtf8(name) : path + u'.' + QString::fromUtf8(name);
}

inline bool isNothing(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

} // namespace detail

/// A record from a map of its field names.
template <Record T> T recordFromVariantMap(const QVariantMap& map, const QString& path)
{
    T record {};
    forEachField<T>([&](const auto& f) {
        using Member = typename std::decay_t<decltype(f)>::MemberType;
        if constexpr (std::is_same_v<Member, CaseTag>) {
            // No part of the QML view: the tag takes its fallback, as a value made in code does.
            if (f.presence == Presence::Default)
                record.*(f.member) = *f.fallback;
        } else {
            const QString here = detail::childPath(path, f.name);
            const QVariant v = map.value(QString::fromUtf8(f.name));
            if (detail::isNothing(v)) {
                switch (f.presence) {
                case Presence::Required:
                    detail::failVariant(T::typeName, here, "required value missing");
                case Presence::Optional:
                    record.*(f.member) = Member {};
                    return;
                case Presence::Default:
                    record.*(f.member) = *f.fallback;
                    return;
                }
            }
            record.*(f.member) = fromVariant<Member>(v, T::typeName, here);
        }
    });
    return record;
}

/// The case named `caseName` of the sum type `Sum`, its fields from `args`.
template <class Sum>
Sum sumFromVariant(
    const QString& caseName, const QVariantMap& args, const char* owner, const QString& path)
{
    std::optional<Sum> result;
    [&]<class... Cases>(std::type_identity<std::variant<Cases...>>) {
        const auto tryCase = [&]<class C>(std::type_identity<C>) {
            if (!result && caseName == QLatin1String(C::caseName))
                result.emplace(recordFromVariantMap<C>(args, path));
        };
        (tryCase(std::type_identity<Cases> {}), ...);
    }(std::type_identity<Sum> {});
    if (!result)
        detail::failVariant(owner, detail::childPath(path, "case"), "unknown case");
    return std::move(*result);
}

template <class T> T fromVariant(const QVariant& value, const char* owner, const QString& path)
{
    // A JavaScript value handed to a QVariant parameter may arrive wrapped (compiled QML
    // passes objects so): decode what it holds.
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return fromVariant<T>(value.value<QJSValue>().toVariant(), owner, path);
    using detail::failVariant;
    const auto typeId = value.metaType().id();
    if constexpr (std::is_same_v<T, QString>) {
        if (typeId != QMetaType::QString)
            failVariant(owner, path, "expected a text");
        return value.toString();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (typeId != QMetaType::Bool)
            failVariant(owner, path, "expected a boolean");
        return value.toBool();
    } else if constexpr (std::is_same_v<T, qint64>) {
        // QML numbers arrive as int or double; a double must hold a whole number.
        bool ok = false;
        if (typeId == QMetaType::Double) {
            const double d = value.toDouble();
            if (d != d || d < -9.2e18 || d > 9.2e18 || d != double(qint64(d)))
                failVariant(owner, path, "expected a whole number");
            return qint64(d);
        }
        if (typeId == QMetaType::QString || typeId == QMetaType::Bool)
            failVariant(owner, path, "expected a whole number");
        const qint64 n = value.toLongLong(&ok);
        if (!ok)
            failVariant(owner, path, "expected a whole number");
        return n;
    } else if constexpr (std::is_same_v<T, double>) {
        bool ok = false;
        if (typeId == QMetaType::QString || typeId == QMetaType::Bool)
            failVariant(owner, path, "expected a number");
        const double d = value.toDouble(&ok);
        if (!ok)
            failVariant(owner, path, "expected a number");
        return d;
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        if (typeId != QMetaType::QDateTime)
            failVariant(owner, path, "expected a date-time");
        return value.toDateTime();
    } else if constexpr (Enumeration<T>) {
        if (typeId != QMetaType::QString)
            failVariant(owner, path, "expected a text");
        const auto e = enumFromName<T>(value.toString());
        if (!e)
            failVariant(owner, path, "not one of the value names");
        return *e;
    } else if constexpr (isOptional<T>) {
        if (detail::isNothing(value))
            return std::nullopt;
        return fromVariant<typename T::value_type>(value, owner, path);
    } else if constexpr (isList<T>) {
        if (!value.canConvert<QVariantList>() || typeId == QMetaType::QString)
            failVariant(owner, path, "expected a list");
        const QVariantList list = value.toList();
        T result;
        result.reserve(list.size());
        for (qsizetype i = 0; i < list.size(); ++i)
            result.append(fromVariant<typename T::value_type>(
                list[i], owner, path + u'[' + QString::number(i) + u']'));
        return result;
    } else if constexpr (Record<T>) {
        if (typeId != QMetaType::QVariantMap)
            failVariant(T::typeName, path, "expected an object");
        return recordFromVariantMap<T>(value.toMap(), path);
    } else if constexpr (isVariant<T>) {
        if (typeId != QMetaType::QVariantMap)
            failVariant(owner, path, "expected an object");
        const QVariantMap map = value.toMap();
        const QVariant tag = map.value(QStringLiteral("case"));
        if (tag.metaType().id() != QMetaType::QString)
            failVariant(owner, detail::childPath(path, "case"), "case missing");
        return sumFromVariant<T>(tag.toString(), map, owner, path);
    } else {
        static_assert(sizeof(T) == 0, "no QML form for this type");
    }
}

} // namespace zqv
