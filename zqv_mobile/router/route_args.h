#pragma once

#include "core/models/value_record.h"

#include <QString>
#include <QVariantMap>
#include <memory>
#include <typeinfo>

namespace zqv {

/// The argument record of a route value, of whatever record type the route declares; none
/// for routes without arguments. Records are plain structs with a field table; the router
/// reads them only through that table (text form, QML properties, equality).
class RouteArgs {
public:
    RouteArgs() = default;
    template <Record R>
    RouteArgs(R record) // NOLINT(google-explicit-constructor): a record is an argument
        : m_value(std::make_shared<const Holder<R>>(std::move(record)))
    {
    }

    bool isNone() const { return !m_value; }
    /// The record when it is of type `R`, else null.
    template <class R> const R* as() const
    {
        return m_value && m_value->type() == typeid(R)
            ? &static_cast<const Holder<R>&>(*m_value).record
            : nullptr;
    }

    /// The diagnostic text: "DdiRouteArgs{drugId: 5}" (braces, unlike the text form of
    /// models); "null" for none. A field holding a record shows only its type name: route
    /// texts go to logs, and records carry patient data.
    QString text() const { return m_value ? m_value->text() : QStringLiteral("null"); }
    /// The fields as the page's component receives them (name → QML value); empty for none.
    QVariantMap properties() const { return m_value ? m_value->properties() : QVariantMap(); }

    bool operator==(const RouteArgs& other) const
    {
        if (!m_value || !other.m_value)
            return !m_value && !other.m_value;
        return m_value->type() == other.m_value->type() && m_value->equals(*other.m_value);
    }

private:
    struct Value {
        virtual ~Value() = default;
        virtual const std::type_info& type() const = 0;
        virtual QString text() const = 0;
        virtual QVariantMap properties() const = 0;
        virtual bool equals(const Value& other) const = 0;
    };

    template <class R> struct Holder final : Value {
        explicit Holder(R r)
            : record(std::move(r))
        {
        }
        const std::type_info& type() const override { return typeid(R); }
        QString text() const override
        {
            QStringList parts;
            forEachField<R>([&](const auto& f) {
                parts.append(QString::fromUtf8(f.name) + QStringLiteral(": ")
                    + (f.secret ? QStringLiteral("***") : fieldText(record.*(f.member))));
            });
            return QString::fromUtf8(R::typeName) + u'{' + parts.join(QStringLiteral(", ")) + u'}';
        }
        QVariantMap properties() const override
        {
            QVariantMap map;
            forEachField<R>([&](const auto& f) {
                map.insert(QString::fromUtf8(f.name), toVariant(record.*(f.member)));
            });
            return map;
        }
        bool equals(const Value& other) const override
        {
            return record == static_cast<const Holder&>(other).record;
        }
        R record;
    };

    template <class T> static QString fieldText(const T& value)
    {
        if constexpr (isOptional<T>)
            return value ? fieldText(*value) : QStringLiteral("null");
        else if constexpr (isVariant<T>)
            return QString::fromUtf8(std::variant_alternative_t<0, T>::sumName);
        else if constexpr (Record<T>)
            return QString::fromUtf8(T::typeName);
        else
            return textOf(value);
    }

    std::shared_ptr<const Value> m_value;
};

} // namespace zqv
