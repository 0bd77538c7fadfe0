/*
 * Requires only that a phone text is present.
 */
#pragma once

#include "features/auth/applications/inputs/form_input.h"

namespace zqv {

/// No digit or length rule.
struct PhoneInput : FormInput<PhoneInput> {
    static constexpr const char* typeName = "PhoneInput";
    static std::optional<QString> validator(const QString& value)
    {
        // The text is not trimmed, so a single blank passes.
        if (value.isEmpty())
            return QStringLiteral("is required");
        return std::nullopt;
    }
};

} // namespace zqv
