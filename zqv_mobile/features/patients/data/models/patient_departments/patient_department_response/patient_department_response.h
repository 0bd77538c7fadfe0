/*
 * Wraps the departments of one summary answer as the top of a tree of departments and their
 * diseases.
 */
#pragma once

#include "core/models/value_record.h"
#include "features/patients/data/models/patient_departments/patient_department/patient_department.h"

namespace zqv {

/// The answer of a patient's department summary.
struct PatientDepartmentResponse {
    QList<PatientDepartment> departments;

    bool operator==(const PatientDepartmentResponse&) const = default;
    static constexpr const char* typeName = "PatientDepartmentResponse";
    static const auto& fields()
    {
        // Unlike the diseases of a department, this entry names no default.
        static const auto table = std::tuple {
            field("departments", "departments", &PatientDepartmentResponse::departments),
        };
        return table;
    }
};

} // namespace zqv
