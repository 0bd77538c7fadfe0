/*
 * Holds the middle level of the department details: a disease owns its categories by value, and
 * each category owns its records. fields() pairs the members with their keys for generic code.
 */
#pragma once

#include "core/models/value_record.h"
#include "features/patients/data/models/patient_department_details/patient_department_details_category/patient_department_details_category.h"

namespace zqv {

/// One chosen disease of a department, with its categories by evidence level.
struct PatientDepartmentDetailsDisease {
    qint64 id = 0;
    QString name;
    QList<PatientDepartmentDetailsCategory> categories;

    // Compares the nested lists too, and their order counts: categories [A, B] differ from [B, A].
    bool operator==(const PatientDepartmentDetailsDisease&) const = default;
    static constexpr const char* typeName = "PatientDepartmentDetailsDisease";
    static const auto& fields()
    {
        using M = PatientDepartmentDetailsDisease;
        static const auto table = std::tuple {
            field("id", "id", &M::id),
            field("name", "name", &M::name),
            field("categories", "categories", &M::categories).defaultsTo({}),
        };
        return table;
    }
};

} // namespace zqv
