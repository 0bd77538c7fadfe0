/*
 * Accepts every text, the empty one included, so this input never makes a form invalid.
 */
#pragma once

#include "features/auth/applications/inputs/form_input.h"

namespace zqv {

struct OptionalTextInput : FormInput<OptionalTextInput> {
    static constexpr const char* typeName = "OptionalTextInput";
    static std::optional<QString> validator(const QString& value)
    {
        Q_UNUSED(value);
        return std::nullopt;
    }
};

} // namespace zqv
