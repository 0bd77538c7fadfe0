/*
 * Spreads one sign-in over two stores and puts it together again on reading. Tokens pass through
 * the secure store under their two keys, the user through the record store as JSON. The three
 * writes are not one transaction, so reading treats a missing part as no sign-in, and clearing
 * goes on past failures to leave as little behind as possible.
 */
#include "features/auth/applications/blocs/auth/auth_storage.h"

#include "core/errors/database_error.h"
#include "core/services/record_store_service.h"

namespace zqv {

AuthStorage::AuthStorage(
    std::shared_ptr<SecureStore> secureStore, std::shared_ptr<RecordStoreService> records)
    : m_secure(std::move(secureStore))
    , m_records(std::move(records))
{
}

QCoro::Task<std::optional<AuthResult>> AuthStorage::getAuth()
{
    // Calls are made into a local and then awaited: g++ 12 destroys some temporaries of a
    // co_await expression twice.
    auto readUser = getUser();
    // Read first: without a usable user record the credential store is not touched at all.
    const std::optional<User> user = co_await std::move(readUser);
    if (!user)
        co_return std::nullopt;
    auto readRefresh = refreshToken();
    const std::optional<QString> refresh = co_await std::move(readRefresh);
    if (!refresh)
        co_return std::nullopt;
    auto readAccess = accessToken();
    const std::optional<QString> access = co_await std::move(readAccess);
    if (!access)
        co_return std::nullopt;
    co_return AuthResult { *access, *refresh, *user };
}

// Only a damaged or undecodable record becomes "none"; other exceptions pass to the caller.
QCoro::Task<std::optional<User>> AuthStorage::getUser()
{
    std::optional<boost::json::object> record;
    try {
        auto read = m_records->get();
        record = co_await std::move(read);
    } catch (const DatabaseError&) {
        // A damaged record (not a JSON object) is no sign-in; a fresh sign-in replaces it.
        co_return std::nullopt;
    }
    if (!record)
        co_return std::nullopt;
    // The record can be valid JSON and still not fit User, for example when a field it needs is
    // missing.
    try {
        co_return fromJson<User>(*record);
    } catch (const DecodingError&) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QString>> AuthStorage::accessToken()
{
    auto read = m_secure->read(QString::fromLatin1(accessTokenKey));
    co_return co_await std::move(read);
}

QCoro::Task<std::optional<QString>> AuthStorage::refreshToken()
{
    auto read = m_secure->read(QString::fromLatin1(refreshTokenKey));
    co_return co_await std::move(read);
}

// Replaces the access token alone; the refresh token and user record stay as they are.
QCoro::Task<void> AuthStorage::storeAccessToken(QString token)
{
    auto write = m_secure->write(QString::fromLatin1(accessTokenKey), token);
    co_await std::move(write);
}

QCoro::Task<void> AuthStorage::storeAuth(AuthResult auth)
{
    auto writeAccess = m_secure->write(QString::fromLatin1(accessTokenKey), auth.accessToken);
    co_await std::move(writeAccess);
    auto writeRefresh = m_secure->write(QString::fromLatin1(refreshTokenKey), auth.refreshToken);
    co_await std::move(writeRefresh);
    // Written last: when nothing was stored before, a failure at either token leaves no user
    // record, so getAuth finds no sign-in.
    auto writeUser = m_records->put(toJson(auth.user).as_object());
    co_await std::move(writeUser);
}

Subscription AuthStorage::watchUnlocked(std::function<void()> unlocked)
{
    return m_secure->watchUnlocked(std::move(unlocked));
}

QCoro::Task<void> AuthStorage::clear()
{
    // Holds the first failure while the remaining removals run. If the access token and the record
    // both fail, the caller sees the access token's error.
    std::exception_ptr first;
    try {
        auto remove = m_secure->remove(QString::fromLatin1(accessTokenKey));
        co_await std::move(remove);
    } catch (...) {
        first = std::current_exception();
    }
    try {
        auto remove = m_secure->remove(QString::fromLatin1(refreshTokenKey));
        co_await std::move(remove);
    } catch (...) {
        if (!first)
            first = std::current_exception();
    }
    try {
        auto remove = m_records->remove();
        co_await std::move(remove);
    } catch (...) {
        if (!first)
            first = std::current_exception();
    }
    // Rethrown only now, after all three removals were tried, so the caller still learns that
    // something may remain stored.
    if (first)
        std::rethrow_exception(first);
}

} // namespace zqv
