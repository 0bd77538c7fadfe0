#pragma once

#include "core/services/secret_service_lock.h"
#include "core/services/secure_store.h"

namespace zqv {

/// The secure store over QtKeychain: the keychain on macOS and iOS, the keystore on Android,
/// the credential manager on Windows and the secret service on Linux. Its plaintext fallback
/// stays off: without a secure backend every operation fails. On Linux a read first opens a
/// locked keyring (the desktop asks for its password) and waits for it.
class KeychainSecureStore final : public SecureStore {
public:
    explicit KeychainSecureStore(QString service = QStringLiteral("Corvantis Mobile"));

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;
    Subscription watchUnlocked(std::function<void()> unlocked) override;

private:
    QString m_service;
    SecretServiceLock m_lock;
};

} // namespace zqv
