/*
 * Restricts a form's choice to two exact words, treating no choice and an empty text alike.
 */
#pragma once

#include "features/auth/applications/inputs/form_input.h"

namespace zqv {

/// The one input that admits an absent value.
struct SexInput : FormInput<SexInput, std::optional<QString>> {
    static constexpr const char* typeName = "SexInput";
    static std::optional<QString> validator(const std::optional<QString>& value)
    {
        if (!value || value->isEmpty())
            return QStringLiteral("is required");
        // The comparison is case-sensitive: "male" is refused.
        if (*value != u"Male" && *value != u"Female")
            return QStringLiteral("should be Male or Female");
        return std::nullopt;
    }
};

} // namespace zqv
