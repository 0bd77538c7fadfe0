/*
 * Holds a department and its disease summaries, and lists the members with their keys in fields().
 * Empty is the starting value of the disease list in the member and its default in the table.
 */
#pragma once

#include "core/models/value_record.h"
#include "features/patients/data/models/patient_departments/patient_department_disease/patient_department_disease.h"

namespace zqv {

/// One department of medicine with the diseases found for the patient.
struct PatientDepartment {
    qint64 id = 0;
    QString name;
    QList<PatientDepartmentDisease> diseases;

    bool operator==(const PatientDepartment&) const = default;
    static constexpr const char* typeName = "PatientDepartment";
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("id", "id", &PatientDepartment::id),
            field("name", "name", &PatientDepartment::name),
            field("diseases", "diseases", &PatientDepartment::diseases).defaultsTo({}),
        };
        return table;
    }
};

} // namespace zqv
