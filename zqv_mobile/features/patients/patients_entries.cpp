/*
 * Registers the patients client and the blocs of the patient screens with a service locator. Most
 * functions add a factory lambda that receives values such as the patient id from the caller and
 * takes the clients from the locator. The clients are looked up inside the lambdas, so their
 * entries must exist by the time a bloc is built, not when its factory is registered. Each new
 * bloc is handed out through own().
 */
#include "features/patients/patients_entries.h"

#include "core/di/core_entries.h"
#include "core/di/qml_holders.h"
#include "core/models/app_settings.h"
#include "features/drugs/data/api/drugs_client.h"
#include "features/patients/application/blocs/patient_dashboard/patient_dashboard_bloc.h"
#include "features/patients/application/blocs/patient_departments/patient_departments_bloc.h"
#include "features/patients/application/blocs/patient_departments_details/patient_departments_details_bloc.h"
#include "features/patients/application/blocs/patient_details/patient_details_bloc.h"
#include "features/patients/application/blocs/patient_disease_details/patient_disease_details_bloc.h"
#include "features/patients/application/blocs/patient_disease_list/patient_disease_list_bloc.h"
#include "features/patients/application/blocs/patient_drug_details/patient_drug_details_bloc.h"
#include "features/patients/application/blocs/patient_drug_list/patient_drug_list_bloc.h"
#include "features/patients/application/blocs/patient_gc_tm/patient_gc_tm_bloc.h"

#include "features/patients/application/blocs/patients_list/patients_list_bloc.h"
#include "features/patients/application/blocs/patients_search/patients_search_bloc.h"
#include "features/patients/data/api/patients_client.h"

namespace zqv {

using L = ServiceLocator;

void registerPatientsClient(ServiceLocator& l)
{
    // The factories below ask for PatientsClient, so the implementing class is named only here in
    // the registrations.
    registerRestClient<PatientsClient, PatientsClientImpl>(l);
}

void registerPatientDetailsBloc(ServiceLocator& l)
{
    // The record is optional: a caller that knows only the id passes std::nullopt. The lambda has
    // its own copy and can move it into the bloc.
    registerHolderFactoryParam<PatientDetailsBloc, qint64, std::optional<Patient>>(
        l, [](L& l, qint64 patientId, std::optional<Patient> patient) {
            return own(
                new PatientDetailsBloc(patientId, std::move(patient), l.get<PatientsClient>()));
        });
}

void registerPatientDashboardBloc(ServiceLocator& l)
{
    // The id belongs to the factory's signature but is not used; the bloc is built the same way
    // for every patient.
    registerHolderFactoryParam<PatientDashboardBloc, qint64>(
        l, [](L&, qint64) { return own(new PatientDashboardBloc()); });
}

void registerPatientDiseaseDetailsBloc(ServiceLocator& l)
{
    registerHolderFactoryParam<PatientDiseaseDetailsBloc, qint64>(l, [](L& l, qint64 patientId) {
        return own(new PatientDiseaseDetailsBloc(patientId, l.get<PatientsClient>()));
    });
}

void registerPatientDiseaseListBloc(ServiceLocator& l)
{
    registerHolderFactoryParam<PatientDiseaseListBloc, qint64>(l, [](L& l, qint64 patientId) {
        return own(new PatientDiseaseListBloc(patientId, l.get<PatientsClient>()));
    });
}

void registerPatientDrugListBloc(ServiceLocator& l)
{
    registerHolderFactoryParam<PatientDrugListBloc, qint64>(l, [](L& l, qint64 patientId) {
        // Needs two clients, so the entries of both DrugsClient and PatientsClient must be in the
        // locator before this bloc is built.
        return own(
            new PatientDrugListBloc(patientId, l.get<DrugsClient>(), l.get<PatientsClient>()));
    });
}

void registerPatientDrugDetailsBloc(ServiceLocator& l)
{
    registerHolderFactoryParam<PatientDrugDetailsBloc, qint64>(l, [](L& l, qint64 patientId) {
        return own(new PatientDrugDetailsBloc(patientId, l.get<PatientsClient>()));
    });
}

void registerPatientDepartmentsBloc(ServiceLocator& l)
{
    registerHolderFactoryParam<PatientDepartmentsBloc, qint64>(l, [](L& l, qint64 patientId) {
        return own(new PatientDepartmentsBloc(patientId, l.get<PatientsClient>()));
    });
}

void registerPatientGcTmBloc(ServiceLocator& l)
{
    registerHolderFactoryParam<PatientGcTmBloc, qint64>(l, [](L& l, qint64) {
        // The physician's email is read from the settings each time a bloc is built, not at
        // registration, so appSettings() must be usable by then. The patient id is ignored.
        return own(
            new PatientGcTmBloc(l.get<PatientsClient>(), appSettings().telemedicinePhysicianEmail));
    });
}

void registerPatientDepartmentsDetailsBloc(ServiceLocator& l)
{
    // The parameter is called id here, not patientId as in the entries above. Both are qint64, so
    // the compiler cannot catch one passed for the other.
    registerHolderFactoryParam<PatientDepartmentsDetailsBloc, qint64>(
        l, [](ServiceLocator& l, qint64 id) {
            return own(new PatientDepartmentsDetailsBloc(id, l.get<PatientsClient>()));
        });
}

void registerPatientsListBloc(ServiceLocator& l)
{
    // The search bloc is made by the caller and passed in. The list bloc gets it through
    // search.get(), not as the holder itself, so something outside this lambda must keep the
    // search bloc alive while the list uses it.
    registerHolderFactoryParam<PatientsListBloc, HolderPtr<PatientsSearchBloc>>(
        l, [](L& l, HolderPtr<PatientsSearchBloc> search) {
            return own(new PatientsListBloc(l.get<PatientsClient>(), search.get()));
        });
}

void registerPatientsSearchBloc(ServiceLocator& l)
{
    registerHolderFactory<PatientsSearchBloc>(l, [](L&) { return own(new PatientsSearchBloc()); });
}

} // namespace zqv
