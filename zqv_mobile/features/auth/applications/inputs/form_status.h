#pragma once

#include "core/models/enum_traits.h"

namespace zqv {

/// The status of a whole form.
enum class FormStatus {
    pure,
    valid,
    invalid,
    submissionInProgress,
    submissionSuccess,
    submissionFailure,
    submissionCanceled,
};

template <> struct EnumTraits<FormStatus> {
    static constexpr const char* typeName = "FormStatus";
    static constexpr EnumValue<FormStatus> values[] = {
        { FormStatus::pure, "pure" },
        { FormStatus::valid, "valid" },
        { FormStatus::invalid, "invalid" },
        { FormStatus::submissionInProgress, "submissionInProgress" },
        { FormStatus::submissionSuccess, "submissionSuccess" },
        { FormStatus::submissionFailure, "submissionFailure" },
        { FormStatus::submissionCanceled, "submissionCanceled" },
    };
};

/// True once the inputs were valid: for every status but `pure` and `invalid`.
constexpr bool passedValidation(FormStatus status)
{
    return status != FormStatus::pure && status != FormStatus::invalid;
}

/// `pure` while every input is untouched; else `invalid` when any input (pure ones
/// included) reports an error; else `valid`.
template <class... Inputs> FormStatus validateInputs(const Inputs&... inputs)
{
    if ((inputs.pure && ...))
        return FormStatus::pure;
    if ((inputs.error().has_value() || ...))
        return FormStatus::invalid;
    return FormStatus::valid;
}

} // namespace zqv
