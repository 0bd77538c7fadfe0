#include "features/auth/applications/blocs/auth/auth_storage.h"

#include "core/errors/database_error.h"
#include "core/services/record_store_service.h"

namespace zqv {

AuthStorage::AuthStorage(std::shared_ptr<SecureStore> secureStore,
                         std::shared_ptr<RecordStoreService> records)
    : m_secure(std::move(secureStore)),
      m_records(std::move(records))
{
}

QCoro::Task<std::optional<AuthResult>> AuthStorage::getAuth()
{
    const std::optional<User> user = co_await getUser();
    if (!user)
        co_return std::nullopt;
    const std::optional<QString> refresh = co_await refreshToken();
    if (!refresh)
        co_return std::nullopt;
    const std::optional<QString> access = co_await accessToken();
    if (!access)
        co_return std::nullopt;
    co_return AuthResult{*access, *refresh, *user};
}

QCoro::Task<std::optional<User>> AuthStorage::getUser()
{
    std::optional<boost::json::object> record;
    try {
        record = co_await m_records->get();
    } catch (const DatabaseError&) {
        // A damaged record (not a JSON object) is no sign-in; a fresh sign-in replaces it.
        co_return std::nullopt;
    }
    if (!record)
        co_return std::nullopt;
    try {
        co_return fromJson<User>(*record);
    } catch (const DecodingError&) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QString>> AuthStorage::accessToken()
{
    co_return co_await m_secure->read(QString::fromLatin1(accessTokenKey));
}

QCoro::Task<std::optional<QString>> AuthStorage::refreshToken()
{
    co_return co_await m_secure->read(QString::fromLatin1(refreshTokenKey));
}

QCoro::Task<void> AuthStorage::storeAccessToken(QString token)
{
    co_await m_secure->write(QString::fromLatin1(accessTokenKey), token);
}

QCoro::Task<void> AuthStorage::storeAuth(AuthResult auth)
{
    co_await m_secure->write(QString::fromLatin1(accessTokenKey), auth.accessToken);
    co_await m_secure->write(QString::fromLatin1(refreshTokenKey), auth.refreshToken);
    co_await m_records->put(toJson(auth.user).as_object());
}

QCoro::Task<void> AuthStorage::clear()
{
    std::exception_ptr first;
    try {
        co_await m_secure->remove(QString::fromLatin1(accessTokenKey));
    } catch (...) {
        first = std::current_exception();
    }
    try {
        co_await m_secure->remove(QString::fromLatin1(refreshTokenKey));
    } catch (...) {
        if (!first)
            first = std::current_exception();
    }
    try {
        co_await m_records->remove();
    } catch (...) {
        if (!first)
            first = std::current_exception();
    }
    if (first)
        std::rethrow_exception(first);
}

} // namespace zqv
