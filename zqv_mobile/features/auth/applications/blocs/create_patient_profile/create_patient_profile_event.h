/*
 * Lists what the patient-profile form can be told, as one closed variant. Nine cases carry the new
 * text of one field, and their handlers store it and drop the form's complaint without checking
 * it. Checking waits for `submit`, which reads the stored form and not the event.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

// This text survives the prefill, which replaces the other inputs, and it is sent as the profile's
// `sku`.
struct CreatePatientProfileActiivationCodeChanged {
    ZQV_TEXT_SUM_CASE(CreatePatientProfileActiivationCodeChanged, "CreatePatientProfileEvent",
        "actiivationCodeChanged", actiivationCode)
};

struct CreatePatientProfilePhoneChanged {
    ZQV_TEXT_SUM_CASE(
        CreatePatientProfilePhoneChanged, "CreatePatientProfileEvent", "phoneChanged", phone)
};

struct CreatePatientProfileBirthDateChanged {
    ZQV_TEXT_SUM_CASE(CreatePatientProfileBirthDateChanged, "CreatePatientProfileEvent",
        "birthDateChanged", birthDate)
};

struct CreatePatientProfileAddress1Changed {
    ZQV_TEXT_SUM_CASE(CreatePatientProfileAddress1Changed, "CreatePatientProfileEvent",
        "address1Changed", address1)
};

// The only field that `validationMessage` does not list, so an empty text here brings no complaint
// line.
struct CreatePatientProfileAddress2Changed {
    ZQV_TEXT_SUM_CASE(CreatePatientProfileAddress2Changed, "CreatePatientProfileEvent",
        "address2Changed", address2)
};

struct CreatePatientProfileCityChanged {
    ZQV_TEXT_SUM_CASE(
        CreatePatientProfileCityChanged, "CreatePatientProfileEvent", "cityChanged", city)
};

// Here `state` is the part of the address stored beside the city, not the state of the form.
struct CreatePatientProfileStateChanged {
    ZQV_TEXT_SUM_CASE(
        CreatePatientProfileStateChanged, "CreatePatientProfileEvent", "stateChanged", state)
};

struct CreatePatientProfileZipCodeChanged {
    ZQV_TEXT_SUM_CASE(
        CreatePatientProfileZipCodeChanged, "CreatePatientProfileEvent", "zipCodeChanged", zipCode)
};

struct CreatePatientProfileSexChanged {
    ZQV_TEXT_SUM_CASE(
        CreatePatientProfileSexChanged, "CreatePatientProfileEvent", "sexChanged", sex)
};

// Starts the reading of the patient's record rather than bringing it; without a signed-in account
// that has a patient id, nothing happens.
struct CreatePatientProfileDataLoaded {
    ZQV_EMPTY_SUM_CASE(CreatePatientProfileDataLoaded, "CreatePatientProfileEvent", "dataLoaded")
};
// Ignored while an earlier submission is still in progress.
struct CreatePatientProfileSubmit {
    ZQV_EMPTY_SUM_CASE(CreatePatientProfileSubmit, "CreatePatientProfileEvent", "submit")
};
// Clears both the form's complaint and the back end's messages but leaves the status alone.
struct CreatePatientProfileResetMessage {
    ZQV_EMPTY_SUM_CASE(
        CreatePatientProfileResetMessage, "CreatePatientProfileEvent", "resetMessage")
};

/// In the order the state holder registers their handlers.
using CreatePatientProfileEvent = std::variant<CreatePatientProfileActiivationCodeChanged,
    CreatePatientProfilePhoneChanged, CreatePatientProfileBirthDateChanged,
    CreatePatientProfileAddress1Changed, CreatePatientProfileAddress2Changed,
    CreatePatientProfileCityChanged, CreatePatientProfileStateChanged,
    CreatePatientProfileZipCodeChanged, CreatePatientProfileSexChanged,
    CreatePatientProfileDataLoaded, CreatePatientProfileSubmit, CreatePatientProfileResetMessage>;

} // namespace zqv
