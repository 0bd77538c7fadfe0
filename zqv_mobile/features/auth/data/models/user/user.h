#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// The user of a sign-in; its JSON form is also the user record kept on the device.
struct User {
    std::optional<qint64> pk;
    QString email;
    QString firstName;
    QString lastName;
    std::optional<QString> userName;

    bool operator==(const User&) const = default;
    static constexpr const char* typeName = "User";
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("pk", "pk", &User::pk),
            field("email", "email", &User::email),
            field("firstName", "first_name", &User::firstName),
            field("lastName", "last_name", &User::lastName),
            field("userName", "user_name", &User::userName),
        };
        return table;
    }
};

} // namespace zqv
