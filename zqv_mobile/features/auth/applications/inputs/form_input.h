#pragma once

#include "core/models/enum_traits.h"

#include <QString>
#include <QVariantMap>
#include <optional>

namespace zqv {

/// The status of one input, derived from its flag and its validator.
enum class InputStatus { pure, valid, invalid };

template <> struct EnumTraits<InputStatus> {
    static constexpr const char* typeName = "InputStatus";
    static constexpr EnumValue<InputStatus> values[] = { { InputStatus::pure, "pure" },
        { InputStatus::valid, "valid" }, { InputStatus::invalid, "invalid" } };
};

/// The text of one form field and whether the user has touched it. `Derived` supplies
/// `typeName`, `validator(value)` and, for secrets, `secret = true`.
template <class Derived, class V = QString> struct FormInput {
    V value {};
    bool pure = true;

    /// The untouched initial input.
    static Derived initial() { return Derived {}; }
    /// An input made from user input or loaded data.
    static Derived dirty(V v)
    {
        Derived input;
        input.value = std::move(v);
        input.pure = false;
        return input;
    }

    /// The validator's verdict on the current value, also for a pure input: a translation
    /// key ("form.…") or a short plain text, none when the value is acceptable.
    std::optional<QString> error() const { return Derived::validator(value); }

    InputStatus status() const
    {
        if (pure)
            return InputStatus::pure;
        return error() ? InputStatus::invalid : InputStatus::valid;
    }

    bool operator==(const FormInput&) const = default;

    /// "EmailInput(a@b.example, false)"; a secret prints as ***.
    QString textForm() const
    {
        QString shown;
        if constexpr (requires { Derived::secret; })
            shown = QStringLiteral("***");
        else if constexpr (std::is_same_v<V, QString>)
            shown = value;
        else
            shown = value ? *value : QStringLiteral("null");
        return QString::fromUtf8(Derived::typeName) + u'(' + shown + QStringLiteral(", ")
            + (pure ? QStringLiteral("true") : QStringLiteral("false")) + u')';
    }

    /// What a form screen reads: the value, the status and the error to show (only while
    /// the input is invalid, so never before the user has edited the field).
    QVariant qmlView() const
    {
        QVariantMap map;
        if constexpr (std::is_same_v<V, QString>)
            map.insert(QStringLiteral("value"), value);
        else
            map.insert(QStringLiteral("value"), value ? QVariant(*value) : QVariant());
        map.insert(QStringLiteral("pure"), pure);
        map.insert(QStringLiteral("status"), enumName(status()));
        const auto shownError = status() == InputStatus::invalid ? error() : std::nullopt;
        map.insert(QStringLiteral("error"), shownError ? QVariant(*shownError) : QVariant());
        return map;
    }
};

} // namespace zqv
