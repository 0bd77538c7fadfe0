#include "di_config.h"

#include "core/di/core_entries.h"
#include "features/account/account_entries.h"
#include "features/auth/auth_entries.h"
#include "features/departments/departments_entries.h"
#include "features/diseases/diseases_entries.h"
#include "features/drugs/drugs_entries.h"
#include "features/drugs_interaction/drugs_interaction_entries.h"
#include "features/patients/patients_entries.h"
#include "features/settings/settings_entries.h"
#include "features/watchlists/watchlists_entries.h"

namespace zqv {

// One line per entry, in registration order; each feature declares its entries in its own
// folder. The entries still commented out are registered by the features that define their
// types, in the place they hold here.
QCoro::Task<ServiceLocator*> initServiceLocator(ServiceLocator* locator)
{
    ServiceLocator& l = *locator;

    registerAppInfoBloc(l);
    // DepartmentManagementBloc          factory (department id)
    registerHttpClient(l);
    registerDiseaseClient(l);
    // DiseaseDetailsBloc                factory
    // DiseaseListBloc                   factory (search holder or none, showResultsWhenFilterEmpty)
    registerDrugProductsClient(l);
    // DrugVendorsBloc                   factory
    registerDrugsClient(l);
    registerDrugsInteractionClient(l);
    // DrugsListBloc                     factory (search holder)
    // DrugsListSearchBloc               factory
    // PatientDashboardBloc              factory (patient id)
    // PatientDepartmentsDetailsBloc     factory (patient id)
    // PatientDiseaseDetailsBloc         factory (patient id)
    // PatientDiseaseListBloc            factory (patient id)
    // PatientDrugListBloc               factory (patient id, AuthBloc)
    registerPatientsClient(l);
    registerPatientsListBloc(l);
    registerPatientsSearchBloc(l);
    // ProductListBloc                   factory
    // SearchBloc                        factory

    co_await registerPreferences(l);

    registerStoreRef(l);
    registerRecordStoreName(l);
    // WatchlistCreateUpdateBloc         lazy singleton
    // WatchlistListBloc                 lazy singleton
    // WatchlistManageBloc               lazy singleton
    registerWatchlistsClient(l);
    registerAccountClient(l);
    registerAuthClient(l);
    registerAuthStorage(l);
    registerCreateAccountBloc(l);

    co_await registerLocalDatabase(l);

    registerDepartmentsClient(l);
    registerEnvironmentRepository(l);
    registerForgotPasswordBloc(l);
    registerForgotPasswordConfirmBloc(l);
    // PatientDepartmentsBloc            factory (patient id)
    // PatientGcTmBloc                   factory (patient id)
    registerRecordStoreService(l);
    registerAuthBloc(l);
    registerCreatePatientProfileBloc(l);
    registerSignInBloc(l);

    // Not in the table above: the account page's holder.
    registerDeleteAccountPageCubit(l);

    co_return locator;
}

} // namespace zqv
