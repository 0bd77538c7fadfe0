#pragma once

#include "core/blocs/bloc.h"
#include "core/network/shared_call.h"
#include "features/auth/applications/blocs/auth/auth_event.h"
#include "features/auth/applications/blocs/auth/auth_state.h"
#include "features/auth/data/models/refresh_token_result/refresh_token_result.h"

#include <memory>

namespace zqv {

class AuthClient;
class AuthInterceptor;
class AuthStorage;
class HttpClient;
class SessionCredentials;

/// The sign-in state of the application. Building it installs the request interceptor on the
/// shared HTTP client (it stays installed after close()): while a user is signed in every
/// request carries the bearer token, and a request rejected for an expired token is sent once
/// more with a refreshed one. Every waiting request shares one refresh. A sign-out ends the
/// session at once: from its start requests carry no token and no refresh starts. A stored
/// sign-in behind a keyring that stays locked at start is restored once the keyring opens.
class AuthBloc : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<AuthEvent, AuthState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the root component")

public:
    AuthBloc(
        std::shared_ptr<AuthStorage> storage, std::shared_ptr<AuthClient> client, HttpClient* http);
    ~AuthBloc() override;

    /// The interceptor's refresh: none when nobody is signed in or the session is ending;
    /// otherwise the shared refresh with the state's refresh token, its failure shown once.
    /// Success sends `tokenRefreshed` and gives the new token; failure ends the session,
    /// sends `logoutRequested` and gives none.
    QCoro::Task<std::optional<QString>> refreshForRequest();

    /// How many requests wait for the refresh in progress.
    int waitingForRefresh() const { return m_waiting; }

private:
    void stateEmitted(const AuthState& previous, const AuthState& current) override;
    void closing() override;
    /// The credentials from the state: the access token while signed in and not ending.
    void writeCredentials();
    void endSession();

    QCoro::Task<void> checkAuthRequested();
    /// The stored sign-in; none, with `locked` set, while the credential store stays locked.
    QCoro::Task<std::optional<AuthResult>> storedAuthUnlessLocked(bool& locked);
    /// Restores the stored sign-in once the locked credential store opens, unless somebody
    /// has signed in by then.
    void restoreWhenUnlocked();
    QCoro::Task<void> authChanged(AuthChanged event);
    QCoro::Task<void> logoutRequested();
    QCoro::Task<void> tokenRefreshed(AuthTokenRefreshed event);

    /// One refresh request for everybody who asks while it runs.
    QCoro::Task<RefreshTokenResult> refreshTokenInternal(QString refreshToken);
    QCoro::Task<std::optional<QString>> interceptorRefresh(QString refreshToken);

    std::shared_ptr<AuthStorage> m_storage;
    std::shared_ptr<AuthClient> m_client;
    std::shared_ptr<SessionCredentials> m_credentials;
    /// A sign-out has started and not yet emitted.
    bool m_ending = false;
    SharedCall<RefreshTokenResult> m_refresh;
    SharedCall<std::optional<QString>> m_requestRefresh;
    int m_waiting = 0;
    /// Set while a stored sign-in waits for the credential store to open.
    Subscription m_unlockWatch;
};

} // namespace zqv
