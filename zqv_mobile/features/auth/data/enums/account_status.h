#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// The stage of an account on the back end; decoded and shown, never branched on.
enum class AccountStatus { start, emailVerified, activated, active, archived };

template <> struct EnumTraits<AccountStatus> {
    static constexpr const char* typeName = "AccountStatus";
    // An account status is no personal data: its errors may quote what was received.
    static constexpr bool listsSupportedValues = true;
    static constexpr bool quotesReceivedValue = true;
    static constexpr EnumValue<AccountStatus> values[] = {
        { AccountStatus::start, "start", "Start" },
        { AccountStatus::emailVerified, "emailVerified", "Email_Verified" },
        { AccountStatus::activated, "activated", "Activated" },
        { AccountStatus::active, "active", "Active" },
        { AccountStatus::archived, "archived", "Archived" },
    };
};

} // namespace zqv
