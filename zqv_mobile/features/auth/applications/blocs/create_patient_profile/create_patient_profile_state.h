#pragma once

#include "core/models/value_record.h"
#include "features/auth/applications/inputs/activation_code_input.h"
#include "features/auth/applications/inputs/date_input.h"
#include "features/auth/applications/inputs/form_status.h"
#include "features/auth/applications/inputs/optional_text_input.h"
#include "features/auth/applications/inputs/phone_input.h"
#include "features/auth/applications/inputs/sex_input.h"
#include "features/auth/applications/inputs/text_input.h"

namespace zqv {

/// The patient-profile form that activates a DNA test kit.
struct CreatePatientProfileState {
    /// As shown in the field: upper case, with dashes.
    ActivationCodeInput actiivationCode;
    PhoneInput phone;
    /// "MM/dd/yyyy".
    DateInput birthDate;
    TextInput address1;
    OptionalTextInput address2;
    TextInput city;
    TextInput state;
    TextInput zipCode;
    /// "Male" or "Female".
    SexInput sex;
    /// Recomputed only by `submit` (and reset by the prefill).
    FormStatus status = FormStatus::pure;
    /// The form's complaint or the back end's refusal, shown once.
    std::optional<QString> errorMessage;
    /// The back end's field messages after a failed request.
    std::optional<QString> resultMessage;

    bool operator==(const CreatePatientProfileState&) const = default;
    static constexpr const char* typeName = "CreatePatientProfileState";
    static const auto& fields()
    {
        using S = CreatePatientProfileState;
        static const auto table = std::tuple {
            field("actiivationCode", nullptr, &S::actiivationCode),
            field("phone", nullptr, &S::phone),
            field("birthDate", nullptr, &S::birthDate),
            field("address1", nullptr, &S::address1),
            field("address2", nullptr, &S::address2),
            field("city", nullptr, &S::city),
            field("state", nullptr, &S::state),
            field("zipCode", nullptr, &S::zipCode),
            field("sex", nullptr, &S::sex),
            field("status", nullptr, &S::status),
            field("errorMessage", nullptr, &S::errorMessage),
            field("resultMessage", nullptr, &S::resultMessage),
        };
        return table;
    }
};

} // namespace zqv
