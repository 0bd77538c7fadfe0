#pragma once

#include "core/di/service_locator.h"
#include "core/services/deep_link_source.h"
#include "support/fixture_server.h"
#include "support/loopback_world.h"
#include "support/recording_error_handler.h"

#include <QTemporaryDir>
#include <memory>

namespace zqv {
class AuthBloc;
class AuthClient;
class AuthStorage;
class DeepLinkBloc;
class EnvironmentBloc;
class HttpClient;
class PatientsClient;
} // namespace zqv

namespace zqv::test {

/// A link facility that tests feed by hand.
class ManualLinkSource final : public DeepLinkSource {
    Q_OBJECT
public:
    std::optional<QString> opening;
    QCoro::Task<std::optional<QString>> initialLink() override { co_return opening; }
    void send(const QString& link) { Q_EMIT linkReceived(link); }
};

/// The signed-out application's parts over the sample world: HTTP client, AuthClient,
/// PatientsClient, AuthBloc with its storage in a temporary directory, the deep-link and
/// environment holders, and a service locator holding them for the account screens.
class AccountsHarness {
public:
    AccountsHarness();
    ~AccountsHarness();

    bool ok() const { return m_ok; }

    /// Signs `email` in through the AuthBloc and waits until its account is loaded.
    void signIn(const QString& email, const QString& password);

    QTemporaryDir dir;
    LoopbackWorld world;
    FixtureServer& server = world.server;
    std::unique_ptr<HttpClient> http;
    std::shared_ptr<AuthClient> client;
    std::shared_ptr<PatientsClient> patients;
    std::shared_ptr<AuthStorage> storage;
    std::shared_ptr<AuthBloc> authBloc;
    ManualLinkSource links;
    std::shared_ptr<DeepLinkBloc> deepLinkBloc;
    std::shared_ptr<EnvironmentBloc> environmentBloc;
    std::unique_ptr<ServiceLocator> locator = std::make_unique<ServiceLocator>();
    RecordingErrorHandler errors;

private:
    bool m_ok = false;
};

} // namespace zqv::test
