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

    ZQV_RECORD(CreatePatientProfileState)
    ZQV_FIELDS(field("actiivationCode", nullptr, &CreatePatientProfileState::actiivationCode),
        field("phone", nullptr, &CreatePatientProfileState::phone),
        field("birthDate", nullptr, &CreatePatientProfileState::birthDate),
        field("address1", nullptr, &CreatePatientProfileState::address1),
        field("address2", nullptr, &CreatePatientProfileState::address2),
        field("city", nullptr, &CreatePatientProfileState::city),
        field("state", nullptr, &CreatePatientProfileState::state),
        field("zipCode", nullptr, &CreatePatientProfileState::zipCode),
        field("sex", nullptr, &CreatePatientProfileState::sex),
        field("status", nullptr, &CreatePatientProfileState::status),
        field("errorMessage", nullptr, &CreatePatientProfileState::errorMessage),
        field("resultMessage", nullptr, &CreatePatientProfileState::resultMessage), )
};

} // namespace zqv
