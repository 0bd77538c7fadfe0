/*
 * Describes a report by two optional values, its creation time and its link, mapped to JSON keys
 * by a static table.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// The patient's generated report.
struct PatientReport {
    // Each value may be absent by itself, so a set time does not promise a link.
    std::optional<QDateTime> createdTime;
    std::optional<QString> url;

    bool operator==(const PatientReport&) const = default;
    static constexpr const char* typeName = "PatientReport";
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("createdTime", "created_time", &PatientReport::createdTime),
            field("url", "url", &PatientReport::url),
        };
        return table;
    }
};

} // namespace zqv
