#pragma once

#include "core/models/value_record.h"
#include "features/auth/data/enums/account_status.h"
#include "features/patients/data/enums/analysis_status.h"

namespace zqv {

/// The signed-in account, read by every feature to decide what to show.
struct Account {
    qint64 id = 0;
    AccountStatus accountStatus = AccountStatus::start;
    QString locale;
    QString phoneNumber;
    /// Ids of the patient records linked to the account; a patient's own record comes first.
    QList<qint64> patients;
    QString userType;
    std::optional<QString> sku;
    std::optional<AnalysisStatus> analysisStatus;

    bool isKitActivated() const;
    bool isPatient() const;
    std::optional<qint64> patientId() const;
    bool canSeeAssignedPatients() const;
    bool canSeeAllPatients() const;
    bool canSeePatientDataBeforeCompleted() const;

    bool operator==(const Account&) const = default;
    static constexpr const char* typeName = "Account";
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("id", "id", &Account::id),
            field("accountStatus", "account_status", &Account::accountStatus),
            field("locale", "locale", &Account::locale),
            field("phoneNumber", "phone_number", &Account::phoneNumber),
            field("patients", "patients", &Account::patients),
            field("userType", "user_type", &Account::userType),
            field("sku", "sku", &Account::sku),
            field("analysisStatus", "analysis_status", &Account::analysisStatus),
        };
        return table;
    }
};

} // namespace zqv
