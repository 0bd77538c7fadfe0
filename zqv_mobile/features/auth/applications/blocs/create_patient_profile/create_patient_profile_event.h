#pragma once

#include "features/auth/applications/blocs/form_event.h"

namespace zqv {

struct CreatePatientProfileActiivationCodeChanged {
    QString actiivationCode;
    ZQV_SUM_CASE(CreatePatientProfileActiivationCodeChanged, "CreatePatientProfileEvent",
        "actiivationCodeChanged")
    static const auto& fields()
    {
        static const auto table = std::tuple { field("actiivationCode", nullptr,
            &CreatePatientProfileActiivationCodeChanged::actiivationCode) };
        return table;
    }
};

struct CreatePatientProfilePhoneChanged {
    QString phone;
    ZQV_SUM_CASE(CreatePatientProfilePhoneChanged, "CreatePatientProfileEvent", "phoneChanged")
    static const auto& fields()
    {
        static const auto table
            = std::tuple { field("phone", nullptr, &CreatePatientProfilePhoneChanged::phone) };
        return table;
    }
};

struct CreatePatientProfileBirthDateChanged {
    QString birthDate;
    ZQV_SUM_CASE(
        CreatePatientProfileBirthDateChanged, "CreatePatientProfileEvent", "birthDateChanged")
    static const auto& fields()
    {
        static const auto table = std::tuple { field(
            "birthDate", nullptr, &CreatePatientProfileBirthDateChanged::birthDate) };
        return table;
    }
};

struct CreatePatientProfileAddress1Changed {
    QString address1;
    ZQV_SUM_CASE(
        CreatePatientProfileAddress1Changed, "CreatePatientProfileEvent", "address1Changed")
    static const auto& fields()
    {
        static const auto table = std::tuple { field(
            "address1", nullptr, &CreatePatientProfileAddress1Changed::address1) };
        return table;
    }
};

struct CreatePatientProfileAddress2Changed {
    QString address2;
    ZQV_SUM_CASE(
        CreatePatientProfileAddress2Changed, "CreatePatientProfileEvent", "address2Changed")
    static const auto& fields()
    {
        static const auto table = std::tuple { field(
            "address2", nullptr, &CreatePatientProfileAddress2Changed::address2) };
        return table;
    }
};

struct CreatePatientProfileCityChanged {
    QString city;
    ZQV_SUM_CASE(CreatePatientProfileCityChanged, "CreatePatientProfileEvent", "cityChanged")
    static const auto& fields()
    {
        static const auto table
            = std::tuple { field("city", nullptr, &CreatePatientProfileCityChanged::city) };
        return table;
    }
};

struct CreatePatientProfileStateChanged {
    QString state;
    ZQV_SUM_CASE(CreatePatientProfileStateChanged, "CreatePatientProfileEvent", "stateChanged")
    static const auto& fields()
    {
        static const auto table
            = std::tuple { field("state", nullptr, &CreatePatientProfileStateChanged::state) };
        return table;
    }
};

struct CreatePatientProfileZipCodeChanged {
    QString zipCode;
    ZQV_SUM_CASE(CreatePatientProfileZipCodeChanged, "CreatePatientProfileEvent", "zipCodeChanged")
    static const auto& fields()
    {
        static const auto table = std::tuple { field(
            "zipCode", nullptr, &CreatePatientProfileZipCodeChanged::zipCode) };
        return table;
    }
};

struct CreatePatientProfileSexChanged {
    QString sex;
    ZQV_SUM_CASE(CreatePatientProfileSexChanged, "CreatePatientProfileEvent", "sexChanged")
    static const auto& fields()
    {
        static const auto table
            = std::tuple { field("sex", nullptr, &CreatePatientProfileSexChanged::sex) };
        return table;
    }
};

struct CreatePatientProfileDataLoaded {
    ZQV_EMPTY_SUM_CASE(CreatePatientProfileDataLoaded, "CreatePatientProfileEvent", "dataLoaded")
};
struct CreatePatientProfileSubmit {
    ZQV_EMPTY_SUM_CASE(CreatePatientProfileSubmit, "CreatePatientProfileEvent", "submit")
};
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
