#pragma once

#include "core/blocs/subscription.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

namespace zqv {

/// The store refused or failed an operation (locked keyring, no secret service, denied).
class SecureStoreError : public std::runtime_error {
public:
    explicit SecureStoreError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
};

/// The store's entries are locked: the keyring was not opened (its password was not given).
class SecureStoreLocked : public SecureStoreError {
public:
    using SecureStoreError::SecureStoreError;
};

/// The platform's secure credential store: strings by key. Values never appear in a log or
/// an error message.
class SecureStore {
public:
    virtual ~SecureStore() = default;

    /// The value under `key`, or none when there is none. Throws SecureStoreError, and
    /// SecureStoreLocked when the entry stays locked.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    /// Writes `value` under `key`, replacing an earlier one. Throws SecureStoreError.
    virtual QCoro::Task<void> write(QString key, QString value) = 0;
    /// Removes `key`; nothing happens when it is absent. Throws SecureStoreError.
    virtual QCoro::Task<void> remove(QString key) = 0;
    /// Calls `unlocked` each time the store's locked entries become readable (the keyring
    /// was opened), until the subscription ends. A store that never locks calls nothing.
    virtual Subscription watchUnlocked(std::function<void()> unlocked)
    {
        Q_UNUSED(unlocked);
        return {};
    }
};

} // namespace zqv
