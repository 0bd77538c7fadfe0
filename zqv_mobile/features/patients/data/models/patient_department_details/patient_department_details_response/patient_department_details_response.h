/*
 * Wraps the outermost list of the department details, from which diseases, categories and records
 * hang as nested values.
 */
#pragma once

#include "core/models/value_record.h"
#include "features/patients/data/models/patient_department_details/patient_department_details_disease/patient_department_details_disease.h"

namespace zqv {

/// The answer of a department's details for one patient.
struct PatientDepartmentDetailsResponse {
    QList<PatientDepartmentDetailsDisease> diseases;

    bool operator==(const PatientDepartmentDetailsResponse&) const = default;
    static constexpr const char* typeName = "PatientDepartmentDetailsResponse";
    static const auto& fields()
    {
        // Built once on the first call and kept until the program ends, so the returned reference
        // stays valid between calls.
        static const auto table = std::tuple {
            field("diseases", "diseases", &PatientDepartmentDetailsResponse::diseases)
                .defaultsTo({}),
        };
        return table;
    }
};

} // namespace zqv
