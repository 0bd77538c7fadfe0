#include "di_config.h"

#include "core/di/core_entries.h"
#include "features/account/account_entries.h"
#include "features/auth/auth_entries.h"
#include "features/departments/departments_entries.h"
#include "features/diseases/diseases_entries.h"
#include "features/drugs/drugs_entries.h"
#include "features/drugs_interaction/drugs_interaction_entries.h"
#include "features/patients/patients_entries.h"
#include "features/search/search_entries.h"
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
    registerDepartmentManagementBloc(l);
    registerHttpClient(l);
    registerDiseaseClient(l);
    registerDiseaseDetailsBloc(l);
    registerDiseaseListBloc(l);
    registerDrugDrugInteractionBloc(l);
    registerDrugDrugInteractionSearchBloc(l);
    registerDrugProductsClient(l);
    registerDrugVendorsBloc(l);
    registerDrugWatchlistInteractionBloc(l);
    registerDrugsClient(l);
    registerDrugsInteractionClient(l);
    registerDrugsListBloc(l);
    registerDrugsListSearchBloc(l);
    registerPatientDashboardBloc(l);
    registerPatientDepartmentsDetailsBloc(l);
    registerPatientDiseaseDetailsBloc(l);
    registerPatientDiseaseListBloc(l);
    registerPatientDrugListBloc(l);
    registerPatientsClient(l);
    registerPatientsListBloc(l);
    registerPatientsSearchBloc(l);
    registerProductListBloc(l);
    registerSearchBloc(l);

    co_await registerPreferences(l);

    registerStoreRef(l);
    registerRecordStoreName(l);
    registerWatchlistCreateUpdateBloc(l);
    registerWatchlistListBloc(l);
    registerWatchlistManageBloc(l);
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
    registerPatientDepartmentsBloc(l);
    registerPatientGcTmBloc(l);
    registerRecordStoreService(l);
    registerAuthBloc(l);
    registerCreatePatientProfileBloc(l);
    registerSignInBloc(l);

    // Not in the table above: the account page's holder.
    registerDeleteAccountPageCubit(l);
    // The product pages' holders, made over the holders those pages provide.
    registerDrugProductListBloc(l);
    registerDrugProductDetailsBloc(l);
    registerProductImagesBloc(l);
    registerProductNoteBloc(l);

    // Nor these: one catalogue drug, each scanning screen's lookup, the scan history's
    // list and the global search's mode.
    registerDrugDetailsBloc(l);
    registerBarcodeScanningBloc(l);
    registerProductScanHistoryBloc(l);
    registerGlobalSearchInputBloc(l);

    // The patient details screen's own holder and the one drug of a patient.
    registerPatientDetailsBloc(l);
    registerPatientDrugDetailsBloc(l);

    // Not in the table either: a watchlist card's products and the add-to-watchlists dialog.
    registerWatchlistItemListBloc(l);
    registerAddItemToWatchlistBloc(l);

    co_return locator;
}

} // namespace zqv
