/*
 * The two genders a patient's record may name, with the names and wire strings used to convert
 * them.
 */
#pragma once

#include "core/models/enum_traits.h"

namespace zqv {

enum class Gender { male, female };

template <> struct EnumTraits<Gender> {
    static constexpr const char* typeName = "Gender";
    static constexpr EnumValue<Gender> values[] = {
        { Gender::male, "male", "male" },
        { Gender::female, "female", "female" },
    };
};

} // namespace zqv
