/*
 * Declares the patient section's pages as route types, each tying a path pattern to the QML file
 * that shows it. The plain routes take no arguments. The two ArgsRoute types pair their pattern
 * with an argument struct, whose fields named in pathKeys fill the pattern's colon segments.
 */
#pragma once

#include "features/patients/data/models/patient/patient.h"
#include "router/route_definition.h"

namespace zqv {

ZQV_PLAIN_ROUTE(
    PatientsRouter, "patients", "features/patients/presentation/router/PatientsRoutePage.qml")
ZQV_PLAIN_ROUTE(PatientsListRoute, "",
    "features/patients/presentation/screens/patients_list/PatientsListScreen.qml")
ZQV_PLAIN_ROUTE(PatientDetailsRouter, "empty-router-page", "router/NestedRouterPage.qml")
ZQV_PLAIN_ROUTE(PatientDetailsBody, "",
    "features/patients/presentation/screens/patient_details/PatientDetailsBody.qml")

/// `patient` is the record the page was opened from (a list row), when there is one.
struct PatientDetailsRouteArgs {
    qint64 patientId = 0;
    // Not among the route's pathKeys, so a path carries the id alone and this stays empty unless
    // the opener passes the record.
    std::optional<Patient> patient;
    ZQV_RECORD(PatientDetailsRouteArgs)
    ZQV_FIELDS(field("patientId", nullptr, &PatientDetailsRouteArgs::patientId),
        field("patient", nullptr, &PatientDetailsRouteArgs::patient))
};

struct PatientDetailsRoute : ArgsRoute<PatientDetailsRoute, PatientDetailsRouteArgs> {
    static constexpr const char* routeName = "PatientDetailsRoute";
    static constexpr const char* pattern = ":patientId";
    static constexpr const char* component
        = "features/patients/presentation/screens/patient_details/PatientDetailsScreen.qml";
    // The name must match both the colon segment in the pattern and the field name in the argument
    // struct; renaming one means renaming all three.
    static constexpr std::array<const char*, 1> pathKeys { "patientId" };
    using ArgsRoute::ArgsRoute;
};

struct PatientDepartmentDetailsContainerArgs {
    qint64 patientId = 0;
    QString departmentName;
    /// The disease ids joined by ",", as the caller builds it.
    QString diseaseIds;
    qint64 selectedDiseaseId = 0;
    ZQV_RECORD(PatientDepartmentDetailsContainerArgs)
    ZQV_FIELDS(field("patientId", nullptr, &PatientDepartmentDetailsContainerArgs::patientId),
        field("departmentName", nullptr, &PatientDepartmentDetailsContainerArgs::departmentName),
        field("diseaseIds", nullptr, &PatientDepartmentDetailsContainerArgs::diseaseIds),
        field("selectedDiseaseId", nullptr,
            &PatientDepartmentDetailsContainerArgs::selectedDiseaseId))
};

struct PatientDepartmentDetailsContainer
    : ArgsRoute<PatientDepartmentDetailsContainer, PatientDepartmentDetailsContainerArgs> {
    static constexpr const char* routeName = "PatientDepartmentDetailsContainer";
    // For example, "7/departments/Cardiology/3,5/3" stands for patient 7, the department
    // Cardiology, the diseases 3 and 5, and disease 3 selected. The disease ids share one segment,
    // which is why they travel as joined text.
    static constexpr const char* pattern
        = ":patientId/departments/:departmentName/:diseaseIds/:selectedDiseaseId";
    static constexpr const char* component
        = "features/patients/presentation/screens/"
          "department_details/PatientDepartmentDetailsContainer.qml";
    static constexpr std::array<const char*, 4> pathKeys { "patientId", "departmentName",
        "diseaseIds", "selectedDiseaseId" };
    using ArgsRoute::ArgsRoute;
};

} // namespace zqv
