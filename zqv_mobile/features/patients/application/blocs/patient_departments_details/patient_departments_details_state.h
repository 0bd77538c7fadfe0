#pragma once

#include "core/models/value_record.h"
#include "features/patients/data/models/patient_department_details/patient_department_details_disease/patient_department_details_disease.h"

#include <QList>
#include <variant>

namespace zqv {

/// Until the answer is handled; there is no separate loading state.
struct PatientDepartmentsDetailsInitial {
    ZQV_EMPTY_SUM_CASE(
        PatientDepartmentsDetailsInitial, "PatientDepartmentsDetailsState", "initial")
};

struct PatientDepartmentsDetailsLoaded {
    PatientDepartmentDetailsDisease selectedDisease;
    /// In the order of the answer.
    QList<PatientDepartmentDetailsDisease> diseases;
    QString departmentName;
    ZQV_SUM_CASE(PatientDepartmentsDetailsLoaded, "PatientDepartmentsDetailsState", "loaded")
    ZQV_FIELDS(field("selectedDisease", nullptr, &PatientDepartmentsDetailsLoaded::selectedDisease),
        field("diseases", nullptr, &PatientDepartmentsDetailsLoaded::diseases),
        field("departmentName", nullptr, &PatientDepartmentsDetailsLoaded::departmentName))
};

/// No disease to show: none asked for, the request failed, or the answer lacks the chosen one.
struct PatientDepartmentsDetailsError {
    ZQV_EMPTY_SUM_CASE(PatientDepartmentsDetailsError, "PatientDepartmentsDetailsState", "error")
};

using PatientDepartmentsDetailsState = std::variant<PatientDepartmentsDetailsInitial,
    PatientDepartmentsDetailsLoaded, PatientDepartmentsDetailsError>;

} // namespace zqv
