#pragma once

#include "core/di/service_locator.h"
#include "core/network/http_client.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace zqv {

/// The instance name of the database file's name.
inline constexpr QLatin1StringView RecordStoreName { "RecordStoreName" };

// The locator entries of the core services, one function each; the composition root
// (di_config.cpp) calls them in the registration order.
void registerHttpClient(ServiceLocator& l);
/// Awaited: a failure to read the preferences (PreferencesError) is passed on.
QCoro::Task<> registerPreferences(ServiceLocator& l);
void registerStoreRef(ServiceLocator& l);
void registerRecordStoreName(ServiceLocator& l);
/// Awaited: a failure to open the database (DatabaseError) is passed on.
QCoro::Task<> registerLocalDatabase(ServiceLocator& l);
void registerEnvironmentRepository(ServiceLocator& l);
void registerRecordStoreService(ServiceLocator& l);
/// A new plain search holder at every request, also for QML.
void registerSearchBloc(ServiceLocator& l);

/// A REST client for the run, `Impl` over the shared HTTP client, looked up as `Client`.
template <class Client, class Impl> void registerRestClient(ServiceLocator& l)
{
    l.registerLazySingleton<Client>(
        [](ServiceLocator& l) { return std::make_shared<Impl>(l.get<HttpClient>().get()); });
}

} // namespace zqv
