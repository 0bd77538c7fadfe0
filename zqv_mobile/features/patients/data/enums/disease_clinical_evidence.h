#pragma once

#include "core/models/enum_traits.h"

namespace zqv {

enum class DiseaseClinicalEvidence { actionable, significant, notable, exploratory };

template <> struct EnumTraits<DiseaseClinicalEvidence> {
    static constexpr const char* typeName = "DiseaseClinicalEvidence";
    // A missing value lists the wire strings; an unknown one is not quoted, as it comes
    // from a patient's findings.
    static constexpr bool listsSupportedValues = true;
    static constexpr EnumValue<DiseaseClinicalEvidence> values[] = {
        { DiseaseClinicalEvidence::actionable, "actionable", "actionable" },
        { DiseaseClinicalEvidence::significant, "significant", "significant" },
        { DiseaseClinicalEvidence::notable, "notable", "notable" },
        { DiseaseClinicalEvidence::exploratory, "exploratory", "exploratory" },
    };
};

} // namespace zqv
