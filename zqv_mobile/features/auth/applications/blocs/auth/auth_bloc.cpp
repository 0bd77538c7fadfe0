#include "features/auth/applications/blocs/auth/auth_bloc.h"

#include "core/errors/future_extensions.h"
#include "core/network/http_client.h"
#include "features/auth/applications/blocs/auth/auth_interceptor.h"
#include "features/auth/applications/blocs/auth/auth_storage.h"
#include "features/auth/data/api/auth_client.h"
#include "utils/jwt_expiry.h"

namespace zqv {

namespace {

QString bearer(const QString& token)
{
    return QStringLiteral("Bearer ") + token;
}

} // namespace

AuthBloc::AuthBloc(std::shared_ptr<AuthStorage> storage, std::shared_ptr<AuthClient> client,
                   HttpClient* http)
    : Bloc(AuthInitial{}),
      m_storage(std::move(storage)),
      m_client(std::move(client))
{
    on<AuthCheckAuthRequested>([this](AuthCheckAuthRequested) { return checkAuthRequested(); });
    on<AuthChanged>([this](AuthChanged event) { return authChanged(std::move(event)); });
    on<AuthLogoutRequested>([this](AuthLogoutRequested) { return logoutRequested(); });
    on<AuthTokenRefreshed>([this](AuthTokenRefreshed event) { return tokenRefreshed(std::move(event)); });
    if (http)
        http->addInterceptor(std::make_shared<AuthInterceptor>(this, http));
}

AuthBloc::~AuthBloc() = default;

QCoro::Task<void> AuthBloc::checkAuthRequested()
{
    // Nothing is emitted before the last step: the state stays what it was meanwhile.
    auto stored = co_await catchFailure(m_storage->getAuth());
    if (!stored) {
        // The credential store refused (shown above): nobody can be signed in.
        emit(AuthUnauthenticated{});
        co_return;
    }
    std::optional<AuthResult> auth = std::move(*stored);

    if (auth && isJwtExpired(auth->accessToken)) {
        auto refreshed = co_await catchFailure(refreshTokenInternal(auth->refreshToken), false);
        if (refreshed) {
            auth->accessToken = refreshed->access;
            launch([storage = m_storage, saved = *auth]() -> QCoro::Task<void> {
                co_await catchFailure(storage->storeAuth(saved), false);
            });
        } else {
            auth.reset();
            launch([storage = m_storage]() -> QCoro::Task<void> {
                co_await catchFailure(storage->clear(), false);
            });
        }
    }

    if (!auth) {
        emit(AuthUnauthenticated{});
        co_return;
    }

    auto account = co_await catchFailure(m_client->myAccount(bearer(auth->accessToken)));
    if (!account) {
        // The stored sign-in stays, so that the next start tries it again.
        emit(AuthUnauthenticated{});
        co_return;
    }
    emit(AuthAuthenticated{auth->user, *account, auth->accessToken, auth->refreshToken});
}

QCoro::Task<void> AuthBloc::authChanged(AuthChanged event)
{
    // A store that refuses is shown, but the sign-in still holds for this run.
    co_await catchFailure(m_storage->storeAuth(event.authResult));
    auto account = co_await catchFailure(m_client->myAccount(bearer(event.authResult.accessToken)));
    if (!account) {
        emit(AuthUnauthenticated{});
        co_return;
    }
    emit(authStateFromAuth(event.authResult, *account));
}

QCoro::Task<void> AuthBloc::logoutRequested()
{
    // Signed out even when the store cannot be cleared; that failure is shown.
    co_await catchFailure(m_storage->clear());
    emit(AuthUnauthenticated{});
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
    if (!signedIn)
        co_return std::nullopt;
    const QString refreshToken = signedIn->refreshToken;
    ++m_waiting;
    // Shared one level up too, so that a failed refresh is shown and signs out once, however
    // many requests waited for it.
    std::optional<QString> token = co_await m_requestRefresh.join(
        [this, refreshToken]() { return interceptorRefresh(refreshToken); });
    --m_waiting;
    co_return token;
}

QCoro::Task<std::optional<QString>> AuthBloc::interceptorRefresh(QString refreshToken)
{
    const auto alive = activity();
    auto refreshed = co_await catchFailure(refreshTokenInternal(refreshToken));
    if (!refreshed) {
        add(AuthLogoutRequested{});
        co_return std::nullopt;
    }
    add(AuthTokenRefreshed{refreshed->access});
    co_return refreshed->access;
}

} // namespace zqv
