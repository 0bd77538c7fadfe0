/*
 * Describes one physician as a plain, comparable record whose static table pairs each member with
 * its JSON key.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// A physician's account from the physicians list.
struct PatientPhysician {
    qint64 id = 0;
    QString firstName;
    QString lastName;
    QString email;
    QString fullname;
    // No value means there is no link, and it compares unequal to an empty string.
    std::optional<QString> zoomLink;
    std::optional<QString> calendlyLink;

    bool operator==(const PatientPhysician&) const = default;
    static constexpr const char* typeName = "PatientPhysician";
    static const auto& fields()
    {
        // A new member needs its own entry here to be tied to a JSON key, while the defaulted
        // comparison picks it up by itself.
        static const auto table = std::tuple {
            field("id", "id", &PatientPhysician::id),
            field("firstName", "first_name", &PatientPhysician::firstName),
            field("lastName", "last_name", &PatientPhysician::lastName),
            field("email", "email", &PatientPhysician::email),
            field("fullname", "fullname", &PatientPhysician::fullname),
            field("zoomLink", "zoom_link", &PatientPhysician::zoomLink),
            field("calendlyLink", "calendly_link", &PatientPhysician::calendlyLink),
        };
        return table;
    }
};

} // namespace zqv
