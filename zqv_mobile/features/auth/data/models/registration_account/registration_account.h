/*
 * Holds what a new account is created from, with a table that maps each member to its JSON key and
 * marks the passwords as secret.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// The body of an account creation; every key is always sent.
struct RegistrationAccount {
    // Starts as false, so consent is sent only when the caller sets it.
    bool agreedToTerms = false;
    QString email;
    QString firstName;
    QString lastName;
    // Sent as "US" unless the caller sets another value.
    QString locale = QStringLiteral("US");
    QString password1;
    // Not compared with password1 here; both go out as they stand.
    QString password2;

    bool operator==(const RegistrationAccount&) const = default;
    static constexpr const char* typeName = "RegistrationAccount";
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("agreedToTerms", "agreed_to_terms", &RegistrationAccount::agreedToTerms),
            field("email", "email", &RegistrationAccount::email),
            field("firstName", "first_name", &RegistrationAccount::firstName),
            field("lastName", "last_name", &RegistrationAccount::lastName),
            field("locale", "locale", &RegistrationAccount::locale),
            field("password1", "password1", &RegistrationAccount::password1).secretValue(),
            field("password2", "password2", &RegistrationAccount::password2).secretValue(),
        };
        return table;
    }
};

} // namespace zqv
