#include "features/patients/patients_entries.h"

#include "core/di/core_entries.h"
#include "core/di/qml_holders.h"
#include "features/patients/application/blocs/patient_departments_details/patient_departments_details_bloc.h"
#include "features/patients/data/api/patients_client.h"

namespace zqv {

void registerPatientsClient(ServiceLocator& l)
{
    registerRestClient<PatientsClient, PatientsClientImpl>(l);
}

void registerPatientDepartmentsDetailsBloc(ServiceLocator& l)
{
    registerHolderFactoryParam<PatientDepartmentsDetailsBloc, qint64>(l, [](ServiceLocator& l, qint64 id) {
        return own(new PatientDepartmentsDetailsBloc(id, l.get<PatientsClient>()));
    });
}

} // namespace zqv
