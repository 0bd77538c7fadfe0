/*
 * Requires a non-empty text, whatever it holds.
 */
#pragma once

#include "features/auth/applications/inputs/form_input.h"

namespace zqv {

struct TextInput : FormInput<TextInput> {
    static constexpr const char* typeName = "TextInput";
    static std::optional<QString> validator(const QString& value)
    {
        // Blanks count as content: " " is accepted, "" is not.
        if (value.isEmpty())
            return QStringLiteral("is required");
        return std::nullopt;
    }
};

} // namespace zqv
