#include "core/di/di_config.h"

#include "core/di/modules/network_module.h"
#include "core/di/modules/preference_module.h"
#include "core/di/modules/record_store_module.h"
#include "core/repositories/environment_repository.h"
#include "core/services/keychain_secure_store.h"
#include "core/services/record_store_service.h"
#include "features/account/data/api/account_client.h"
#include "features/auth/applications/blocs/auth/auth_bloc.h"
#include "features/auth/applications/blocs/auth/auth_storage.h"
#include "features/auth/applications/blocs/sign_in/sign_in_bloc.h"
#include "features/auth/data/api/auth_client.h"
#include "features/drugs/data/api/drug_products_client.h"
#include "features/drugs/data/api/drugs_client.h"
#include "features/patients/data/api/patients_client.h"
#include "features/settings/application/blocs/app_info/app_info_bloc.h"

namespace zqv {

namespace {

/// A state holder kept for the run: it deletes itself once closed, never through the
/// locator's pointer.
template <class Holder>
std::shared_ptr<Holder> runLong(Holder* holder)
{
    return std::shared_ptr<Holder>(holder, [](Holder*) {});
}

} // namespace

// One line per entry, in registration order. The entries still commented out are
// registered by the features that define their types, in the place they hold here.
QCoro::Task<ServiceLocator*> initServiceLocator(ServiceLocator* locator)
{
    // clang-format off
    using L = ServiceLocator;
    ServiceLocator& l = *locator;
    const NetworkModule networkModule;
    const PreferenceModule preferenceModule;
    const RecordStoreModule recordStoreModule;

    l.registerLazySingleton<AppInfoBloc>([](L&) { return runLong(new AppInfoBloc()); });
    // DepartmentManagementBloc          factory (department id)
    l.registerLazySingleton<HttpClient>([=](L&) { return networkModule.provideHttpClient(); });
    // DiseaseClient                     lazy singleton
    // DiseaseDetailsBloc                factory
    // DiseaseListBloc                   factory (search holder or none, showResultsWhenFilterEmpty)
    l.registerLazySingleton<DrugProductsClient>([](L& l) { return std::make_shared<DrugProductsClientImpl>(l.get<HttpClient>().get()); });
    // DrugVendorsBloc                   factory
    l.registerLazySingleton<DrugsClient>([](L& l) { return std::make_shared<DrugsClientImpl>(l.get<HttpClient>().get()); });
    // DrugsInteractionClient            lazy singleton
    // DrugsListBloc                     factory (search holder)
    // DrugsListSearchBloc               factory
    // PatientDashboardBloc              factory (patient id)
    // PatientDepartmentsDetailsBloc     factory (patient id)
    // PatientDiseaseDetailsBloc         factory (patient id)
    // PatientDiseaseListBloc            factory (patient id)
    // PatientDrugListBloc               factory (patient id, AuthBloc)
    l.registerLazySingleton<PatientsClient>([](L& l) { return std::make_shared<PatientsClientImpl>(l.get<HttpClient>().get()); });
    // PatientsListBloc                  factory (PatientsSearchBloc)
    // PatientsSearchBloc                factory
    // ProductListBloc                   factory
    // SearchBloc                        factory

    co_await l.registerSingletonAsync<QSettings>([=](L&) { return preferenceModule.preferences(); });

    l.registerLazySingleton<StoreRef>([=](L&) { return std::make_shared<StoreRef>(recordStoreModule.store()); });
    l.registerFactory<QString>([](L&) { return std::make_shared<QString>(QStringLiteral("zqv.db")); }, RecordStoreName);
    // WatchlistCreateUpdateBloc         lazy singleton
    // WatchlistListBloc                 lazy singleton
    // WatchlistManageBloc               lazy singleton
    // WatchlistsClient                  lazy singleton
    l.registerLazySingleton<AccountClient>([](L& l) { return std::make_shared<AccountClient>(*l.get<HttpClient>()); });
    l.registerLazySingleton<AuthClient>([](L& l) { return std::make_shared<AuthClientImpl>(l.get<HttpClient>().get()); });
    l.registerLazySingleton<AuthStorage>([](L& l) { return std::make_shared<AuthStorage>(std::make_shared<KeychainSecureStore>(), l.get<RecordStoreService>()); });
    // CreateAccountBloc                 factory

    co_await l.registerSingletonAsync<LocalDatabase>([=](L& l) { return recordStoreModule.provideDb(*l.getNamed<QString>(RecordStoreName)); });

    // DepartmentsClient                 lazy singleton
    l.registerLazySingleton<EnvironmentRepository>([](L& l) { return std::make_shared<EnvironmentRepository>(l.get<QSettings>()); });
    // ForgotPasswordBloc                factory
    // ForgotPasswordConfirmBloc         factory
    // PatientDepartmentsBloc            factory (patient id)
    // PatientGcTmBloc                   factory (patient id)
    l.registerLazySingleton<RecordStoreService>([](L& l) { return std::make_shared<RecordStoreService>(*l.get<StoreRef>(), l.get<LocalDatabase>()); });
    l.registerLazySingleton<AuthBloc>([](L& l) { return runLong(new AuthBloc(l.get<AuthStorage>(), l.get<AuthClient>(), l.get<HttpClient>().get())); });
    // CreatePatientProfileBloc          factory
    l.registerFactory<SignInBloc>([](L& l) { return runLong(new SignInBloc(l.get<AuthBloc>().get(), l.get<AuthClient>())); });

    // clang-format on
    co_return locator;
}

} // namespace zqv
