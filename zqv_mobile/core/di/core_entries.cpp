/*
 * Registers the core services in a service locator, one function per entry, leaving the order to
 * the caller. Most entries hand over a lambda that looks up its dependencies through the locator
 * when it runs, while preferences and the database are awaited during registration. The database
 * needs its file name by then, so registerRecordStoreName must come before registerLocalDatabase.
 */
#include "core/di/core_entries.h"

#include "core/blocs/search/search_bloc.h"
#include "core/di/modules/network_module.h"
#include "core/di/modules/preference_module.h"
#include "core/di/modules/record_store_module.h"
#include "core/di/qml_holders.h"
#include "core/repositories/environment_repository.h"
#include "core/services/record_store_service.h"

namespace zqv {

using L = ServiceLocator;

void registerHttpClient(ServiceLocator& l)
{
    l.registerLazySingleton<HttpClient>([](L&) { return NetworkModule::provideHttpClient(); });
}

QCoro::Task<> registerPreferences(ServiceLocator& l)
{
    co_await l.registerSingletonAsync<QSettings>(
        [](L&) { return PreferenceModule::preferences(); });
}

void registerStoreRef(ServiceLocator& l)
{
    l.registerLazySingleton<StoreRef>(
        [](L&) { return std::make_shared<StoreRef>(RecordStoreModule().store()); });
}

void registerRecordStoreName(ServiceLocator& l)
{
    // The instance name tells this entry apart from other QString entries, so it must be looked up
    // with getNamed and the same name.
    l.registerFactory<QString>(
        [](L&) { return std::make_shared<QString>(QStringLiteral("zqv.db")); }, RecordStoreName);
}

QCoro::Task<> registerLocalDatabase(ServiceLocator& l)
{
    co_await l.registerSingletonAsync<LocalDatabase>(
        [](L& l) { return RecordStoreModule::provideDb(*l.getNamed<QString>(RecordStoreName)); });
}

void registerEnvironmentRepository(ServiceLocator& l)
{
    l.registerLazySingleton<EnvironmentRepository>(
        [](L& l) { return std::make_shared<EnvironmentRepository>(l.get<QSettings>()); });
}

void registerRecordStoreService(ServiceLocator& l)
{
    // The store and database are looked up when the service is first requested, so they must be
    // registered by then, not before this call.
    l.registerLazySingleton<RecordStoreService>([](L& l) {
        return std::make_shared<RecordStoreService>(*l.get<StoreRef>(), l.get<LocalDatabase>());
    });
}

void registerSearchBloc(ServiceLocator& l)
{
    registerHolderFactory<SearchBloc>(l, [](L&) { return own(new SearchBloc); });
}

} // namespace zqv
