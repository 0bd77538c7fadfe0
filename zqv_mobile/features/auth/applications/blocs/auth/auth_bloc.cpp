#include "features/auth/applications/blocs/auth/auth_bloc.h"

#include "core/errors/error_services.h"
#include "core/errors/future_extensions.h"
#include "core/network/http_client.h"
#include "core/services/secure_store.h"
#include "core/services/translations.h"
#include "features/auth/applications/blocs/auth/auth_interceptor.h"
#include "features/auth/applications/blocs/auth/auth_storage.h"
#include "features/auth/applications/blocs/auth/session_credentials.h"
#include "features/auth/data/api/auth_client.h"
#include "utils/jwt_expiry.h"

namespace zqv {

// Every call below is made into a local and then awaited: g++ 12 destroys some temporaries
// of a co_await expression twice (a lambda's captured token, freed while still in use).

AuthBloc::AuthBloc(
    std::shared_ptr<AuthStorage> storage, std::shared_ptr<AuthClient> client, HttpClient* http)
    : Bloc(AuthInitial {})
    , m_storage(std::move(storage))
    , m_client(std::move(client))
    , m_credentials(std::make_shared<SessionCredentials>())
{
    on<AuthCheckAuthRequested>([this](AuthCheckAuthRequested) { return checkAuthRequested(); });
    on<AuthChanged>([this](AuthChanged event) { return authChanged(std::move(event)); });
    on<AuthLogoutRequested>([this](AuthLogoutRequested) { return logoutRequested(); });
    on<AuthTokenRefreshed>(
        [this](AuthTokenRefreshed event) { return tokenRefreshed(std::move(event)); });
    if (http)
        http->addInterceptor(std::make_shared<AuthInterceptor>(m_credentials, this, http));
}

AuthBloc::~AuthBloc()
{
    // The interceptor outlives the holder: from now on requests carry no token.
    m_credentials->write(std::nullopt);
}

void AuthBloc::stateEmitted(const AuthState&, const AuthState&)
{
    writeCredentials();
}

void AuthBloc::writeCredentials()
{
    const auto* signedIn = std::get_if<AuthAuthenticated>(&state());
    m_credentials->write(
        signedIn && !m_ending ? std::optional(signedIn->accessToken) : std::nullopt);
}

void AuthBloc::endSession()
{
    m_ending = true;
    writeCredentials();
}

void AuthBloc::closing()
{
    m_unlockWatch.cancel();
}

QCoro::Task<std::optional<AuthResult>> AuthBloc::storedAuthUnlessLocked(bool& locked)
{
    try {
        auto read = m_storage->getAuth();
        co_return co_await std::move(read);
    } catch (const SecureStoreLocked&) {
        locked = true;
        co_return std::nullopt;
    }
}

void AuthBloc::restoreWhenUnlocked()
{
    m_unlockWatch = m_storage->watchUnlocked([this] {
        m_unlockWatch.cancel();
        if (std::holds_alternative<AuthUnauthenticated>(state()))
            add(AuthCheckAuthRequested {});
    });
}

QCoro::Task<void> AuthBloc::checkAuthRequested()
{
    // Nothing is emitted before the last step: the state stays what it was meanwhile.
    bool locked = false;
    auto read = catchFailure(storedAuthUnlessLocked(locked));
    auto stored = co_await std::move(read);
    if (!stored) {
        // The credential store refused (shown above): nobody can be signed in.
        emit(AuthUnauthenticated {});
        co_return;
    }
    if (locked) {
        // The keyring's password was not given: the sign-in page shows meanwhile, and the
        // stored sign-in is read once the keyring opens.
        emit(AuthUnauthenticated {});
        restoreWhenUnlocked();
        co_return;
    }
    std::optional<AuthResult> auth = std::move(*stored);

    if (auth && isJwtExpired(auth->accessToken)) {
        auto refresh = catchFailure(refreshTokenInternal(auth->refreshToken), false);
        auto refreshed = co_await std::move(refresh);
        if (refreshed) {
            auth->accessToken = refreshed->access;
            launch([storage = m_storage, saved = *auth]() -> QCoro::Task<void> {
                auto store = catchFailure(storage->storeAuth(saved), false);
                co_await std::move(store);
            });
        } else {
            auth.reset();
            launch([storage = m_storage]() -> QCoro::Task<void> {
                auto clear = catchFailure(storage->clear(), false);
                co_await std::move(clear);
            });
        }
    }

    if (!auth) {
        emit(AuthUnauthenticated {});
        co_return;
    }

    auto load = catchFailure(m_client->myAccount(bearerAuthorization(auth->accessToken)));
    auto account = co_await std::move(load);
    if (!account) {
        // The stored sign-in stays, so that the next start tries it again.
        emit(AuthUnauthenticated {});
        co_return;
    }
    emit(AuthAuthenticated { auth->user, *account, auth->accessToken, auth->refreshToken });
}

QCoro::Task<void> AuthBloc::authChanged(AuthChanged event)
{
    m_unlockWatch.cancel(); // this sign-in replaces the stored one
    // A store that refuses is said in plain words (its own text goes to the crash
    // report), and the sign-in still holds for this run.
    auto store = catchFailure(m_storage->storeAuth(event.authResult), false);
    const Result<void> stored = co_await std::move(store);
    if (!stored) {
        if (ErrorHandler* handler = resolveFailureServices().errorHandler)
            handler->handleError(Failure::message(
                translate(QStringLiteral("auth.sign_in_not_saved")), stored.error().error));
    }
    auto load
        = catchFailure(m_client->myAccount(bearerAuthorization(event.authResult.accessToken)));
    auto account = co_await std::move(load);
    if (!account) {
        emit(AuthUnauthenticated {});
        co_return;
    }
    emit(authStateFromAuth(event.authResult, *account));
}

QCoro::Task<void> AuthBloc::logoutRequested()
{
    m_unlockWatch.cancel();
    // The session ends now, not once the store is cleared (two keychain entries and a
    // record may take a while): meanwhile requests carry no token and start no refresh.
    endSession();
    // Signed out even when the store cannot be cleared; that failure is shown.
    auto clear = catchFailure(m_storage->clear());
    co_await std::move(clear);
    emit(AuthUnauthenticated {});
    m_ending = false;
}

QCoro::Task<void> AuthBloc::tokenRefreshed(AuthTokenRefreshed event)
{
    if (const auto* signedIn = std::get_if<AuthAuthenticated>(&state())) {
        AuthAuthenticated next = *signedIn;
        next.accessToken = event.accessToken;
        emit(std::move(next));
    }
    co_return;
}

QCoro::Task<RefreshTokenResult> AuthBloc::refreshTokenInternal(QString refreshToken)
{
    auto client = m_client;
    return m_refresh.join([client, refreshToken]() { return client->refreshToken(refreshToken); });
}

QCoro::Task<std::optional<QString>> AuthBloc::refreshForRequest()
{
    const auto alive = activity();
    const auto* signedIn = std::get_if<AuthAuthenticated>(&state());
    if (!signedIn || !m_credentials->accessToken())
        co_return std::nullopt; // signed out, or the session is ending
    const QString refreshToken = signedIn->refreshToken;
    ++m_waiting;
    // Shared one level up too, so that a failed refresh is shown and signs out once, however
    // many requests waited for it.
    // Built outside the co_await expression: g++ 12 destroys some temporaries of such an
    // expression twice.
    std::function<QCoro::Task<std::optional<QString>>()> start
        = [this, refreshToken]() { return interceptorRefresh(refreshToken); };
    auto shared = m_requestRefresh.join(std::move(start));
    std::optional<QString> token = co_await std::move(shared);
    --m_waiting;
    co_return token;
}

QCoro::Task<std::optional<QString>> AuthBloc::interceptorRefresh(QString refreshToken)
{
    const auto alive = activity();
    auto refresh = catchFailure(refreshTokenInternal(refreshToken));
    auto refreshed = co_await std::move(refresh);
    if (!refreshed) {
        // Ended before the sign-out is handled, so that a late rejection starts no refresh.
        endSession();
        add(AuthLogoutRequested {});
        co_return std::nullopt;
    }
    add(AuthTokenRefreshed { refreshed->access });
    co_return refreshed->access;
}

} // namespace zqv

#include "moc_auth_bloc.cpp"
