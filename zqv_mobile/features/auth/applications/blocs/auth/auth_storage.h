#pragma once

#include "core/services/secure_store.h"
#include "features/auth/data/models/auth_result/auth_result.h"

#include <QCoroTask>
#include <memory>
#include <optional>

namespace zqv {

class RecordStoreService;

/// Keeps the sign-in between runs: both tokens in the secure credential store, the user
/// record in the local record store. A stored sign-in exists only when all three are there.
class AuthStorage {
public:
    static constexpr const char* accessTokenKey = "AccessToken";
    static constexpr const char* refreshTokenKey = "RefreshToken";

    AuthStorage(
        std::shared_ptr<SecureStore> secureStore, std::shared_ptr<RecordStoreService> records);

    /// The user record, then the refresh token, then the access token; none when any is
    /// missing. A user record that does not decode counts as missing. Throws
    /// SecureStoreLocked while the credential store stays locked.
    QCoro::Task<std::optional<AuthResult>> getAuth();
    QCoro::Task<std::optional<User>> getUser();
    QCoro::Task<std::optional<QString>> accessToken();
    QCoro::Task<std::optional<QString>> refreshToken();

    QCoro::Task<void> storeAccessToken(QString token);
    /// "AccessToken", then "RefreshToken", then the user record, one after the other.
    QCoro::Task<void> storeAuth(AuthResult auth);
    /// Removes "AccessToken", "RefreshToken" and the user record, in that order. Every removal
    /// is tried even when an earlier one fails; the first failure is then rethrown.
    QCoro::Task<void> clear();

    /// Calls `unlocked` each time the locked credential store opens, until the subscription
    /// ends.
    Subscription watchUnlocked(std::function<void()> unlocked);

private:
    std::shared_ptr<SecureStore> m_secure;
    std::shared_ptr<RecordStoreService> m_records;
};

} // namespace zqv
