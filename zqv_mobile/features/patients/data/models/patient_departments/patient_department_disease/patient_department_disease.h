#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// One disease of a department in a patient's department summary.
struct PatientDepartmentDisease {
    qint64 diseaseCount = 0;
    qint64 diseaseId = 0;
    QString diseaseName;
    QString tagDepartment;
    QString tagDisplayName;
    bool isChecked = false; // set by the screens after loading; the back end need not send it

    bool operator==(const PatientDepartmentDisease&) const = default;
    static constexpr const char* typeName = "PatientDepartmentDisease";
    static const auto& fields()
    {
        using M = PatientDepartmentDisease;
        static const auto table = std::tuple {
            field("diseaseCount", "disease_count", &M::diseaseCount),
            field("diseaseId", "disease_id", &M::diseaseId),
            field("diseaseName", "disease_name", &M::diseaseName),
            field("tagDepartment", "tag_department", &M::tagDepartment),
            field("tagDisplayName", "tag_display_name", &M::tagDisplayName),
            field("isChecked", "is_checked", &M::isChecked).defaultsTo(false),
        };
        return table;
    }
};

} // namespace zqv
