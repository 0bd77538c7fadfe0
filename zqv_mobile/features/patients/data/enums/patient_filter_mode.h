#pragma once

#include "core/models/enum_traits.h"

namespace zqv {

/// What the patient list's search field searches by, in the order the list offers them.
enum class PatientFilterMode { name, disease, drug, status };

template <> struct EnumTraits<PatientFilterMode> {
    static constexpr const char* typeName = "PatientFilterMode";
    static constexpr EnumValue<PatientFilterMode> values[] = {
        { PatientFilterMode::name, "name" },
        { PatientFilterMode::disease, "disease" },
        { PatientFilterMode::drug, "drug" },
        { PatientFilterMode::status, "status" },
    };
};

/// The translation key of the mode's label ("patients.filters.drug").
inline QString labelKey(PatientFilterMode mode)
{
    return QStringLiteral("patients.filters.") + enumName(mode);
}

} // namespace zqv
