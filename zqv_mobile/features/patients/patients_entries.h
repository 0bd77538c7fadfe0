#pragma once

#include "core/di/service_locator.h"

namespace zqv {

// The locator entries of the patient records and screens; the composition root
// (di_config.cpp) calls them in the registration order.
void registerPatientsClient(ServiceLocator& l);
void registerPatientDetailsBloc(ServiceLocator& l);
void registerPatientDashboardBloc(ServiceLocator& l);
void registerPatientDiseaseDetailsBloc(ServiceLocator& l);
void registerPatientDiseaseListBloc(ServiceLocator& l);
void registerPatientDrugListBloc(ServiceLocator& l);
void registerPatientDrugDetailsBloc(ServiceLocator& l);
void registerPatientDepartmentsBloc(ServiceLocator& l);
void registerPatientGcTmBloc(ServiceLocator& l);
void registerPatientDepartmentsDetailsBloc(ServiceLocator& l);

void registerPatientsListBloc(ServiceLocator& l);
void registerPatientsSearchBloc(ServiceLocator& l);

} // namespace zqv
