/*
 * Describes what the department details can be asked to do: load a set of diseases and pick the
 * one to show, or switch to a disease already at hand. Both requests travel as one variant, and
 * each brings the data it needs with it.
 */
#pragma once

#include "core/models/value_record.h"
#include "features/patients/data/models/patient_department_details/patient_department_details_disease/patient_department_details_disease.h"

#include <QList>
#include <variant>

namespace zqv {

/// Loads the department's diseases `diseaseIds` and shows `selectedDiseaseId` of them.
struct PatientDepartmentsDetailsRefreshRequested {
    QString departmentName;
    QList<qint64> diseaseIds;
    // An answer without this id ends in the error state, so it has to be one of `diseaseIds`.
    qint64 selectedDiseaseId = 0;
    ZQV_SUM_CASE(PatientDepartmentsDetailsRefreshRequested, "PatientDepartmentsDetailsEvent",
        "refreshRequested")
    ZQV_FIELDS(field("departmentName", nullptr,
                   &PatientDepartmentsDetailsRefreshRequested::departmentName),
        field("diseaseIds", nullptr, &PatientDepartmentsDetailsRefreshRequested::diseaseIds),
        field("selectedDiseaseId", nullptr,
            &PatientDepartmentsDetailsRefreshRequested::selectedDiseaseId))
};

/// Shows another of the loaded diseases; asks nothing.
struct PatientDepartmentsDetailsDiseaseSelected {
    // The whole record rather than an id, so it can be shown without a request.
    PatientDepartmentDetailsDisease disease;
    ZQV_SUM_CASE(PatientDepartmentsDetailsDiseaseSelected, "PatientDepartmentsDetailsEvent",
        "diseaseSelected")
    ZQV_FIELDS(field("disease", nullptr, &PatientDepartmentsDetailsDiseaseSelected::disease))
};

using PatientDepartmentsDetailsEvent = std::variant<PatientDepartmentsDetailsRefreshRequested,
    PatientDepartmentsDetailsDiseaseSelected>;

} // namespace zqv
