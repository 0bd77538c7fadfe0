/*
 * The course of a departments request as four exclusive cases: initial before any refresh, loading
 * while it runs, then loaded or error. Only loaded carries data, so a reader must check the case
 * before reaching for the departments.
 */
#pragma once

#include "core/models/value_record.h"
#include "features/patients/data/models/patient_departments/patient_department/patient_department.h"

namespace zqv {

struct PatientDepartmentsInitial {
    ZQV_EMPTY_SUM_CASE(PatientDepartmentsInitial, "PatientDepartmentsState", "initial")
};

struct PatientDepartmentsLoading {
    ZQV_EMPTY_SUM_CASE(PatientDepartmentsLoading, "PatientDepartmentsState", "loading")
};

struct PatientDepartmentsLoaded {
    QList<PatientDepartment> departments;
    ZQV_SUM_CASE(PatientDepartmentsLoaded, "PatientDepartmentsState", "loaded")
    ZQV_FIELDS(field("departments", nullptr, &PatientDepartmentsLoaded::departments))
};

// Keeps neither a reason nor the departments of an earlier load.
struct PatientDepartmentsError {
    ZQV_EMPTY_SUM_CASE(PatientDepartmentsError, "PatientDepartmentsState", "error")
};

using PatientDepartmentsState = std::variant<PatientDepartmentsInitial, PatientDepartmentsLoading,
    PatientDepartmentsLoaded, PatientDepartmentsError>;

} // namespace zqv
