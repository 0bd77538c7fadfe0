#include "support/accounts_harness.h"

#include "core/blocs/deep_link/deep_link_bloc.h"
#include "core/blocs/environment/environment_bloc.h"
#include "core/di/qml_holders.h"
#include "core/errors/error_services.h"
#include "core/network/http_client.h"
#include "core/services/local_database.h"
#include "core/services/record_store_service.h"
#include "features/auth/applications/blocs/auth/auth_bloc.h"
#include "features/auth/applications/blocs/auth/auth_storage.h"
#include "features/auth/auth_entries.h"
#include "features/auth/data/api/auth_client.h"
#include "features/patients/data/api/patients_client.h"
#include "support/await_task.h"
#include "support/close_and_drain.h"
#include "support/memory_secure_store.h"

#include <QSettings>

namespace zqv::test {

AccountsHarness::AccountsHarness()
{
    if (!dir.isValid() || !world.start())
        return;
    http = std::make_unique<HttpClient>();
    http->setBaseUrl(server.baseUrl());
    client = std::make_shared<AuthClientImpl>(http.get());
    patients = std::make_shared<PatientsClientImpl>(http.get());
    storage = std::make_shared<AuthStorage>(std::make_shared<MemorySecureStore>(),
        std::make_shared<RecordStoreService>(
            StoreRef::main(), LocalDatabase::open(dir.filePath("zqv.db"))));
    authBloc = own(new AuthBloc(storage, client, http.get()));
    // The host of the world's links (a loopback host).
    deepLinkBloc = own(new DeepLinkBloc(&links, { QStringLiteral("127.0.0.1") }));
    auto settings
        = std::make_shared<QSettings>(dir.filePath("preferences.ini"), QSettings::IniFormat);
    environmentBloc
        = own(new EnvironmentBloc(std::shared_ptr<HttpClient>(http.get(), [](HttpClient*) {}),
            std::make_shared<EnvironmentRepository>(settings), ProductionEnvironment {}));
    // The environment holder pointed the client at the production origin: back to ours.
    http->setBaseUrl(server.baseUrl());

    locator->registerSingleton<AuthClient>(client);
    locator->registerSingleton<AuthBloc>(authBloc);
    locator->registerSingleton<PatientsClient>(patients);
    // The screens' own holders, made as the application makes them.
    registerSignInBloc(*locator);
    registerCreateAccountBloc(*locator);
    registerForgotPasswordBloc(*locator);
    registerForgotPasswordConfirmBloc(*locator);
    registerCreatePatientProfileBloc(*locator);
    QmlHolders::useLocator(locator.get());
    provideFailureServices({ &errors, nullptr });
    m_ok = true;
}

AccountsHarness::~AccountsHarness()
{
    provideFailureServices({});
    QmlHolders::useLocator(nullptr);
    locator.reset();
    // Each holder's last handler ends before the client and the server go: a request still
    // on its way would leave its handler suspended for ever.
    closeAndDrain(environmentBloc, deepLinkBloc, authBloc);
}

void AccountsHarness::signIn(const QString& email, const QString& password)
{
    const AuthResult result = awaitTask(client->login(email, password));
    authBloc->add(AuthChanged { result });
    spinUntil([&] {
        const auto* state = std::get_if<AuthAuthenticated>(&authBloc->state());
        return state && state->user.email == email;
    });
}

} // namespace zqv::test

#include "moc_accounts_harness.cpp"
