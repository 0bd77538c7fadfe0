#pragma once

#include <QCoro/QCoroTask>
#include <QString>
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

/// The platform's secure credential store: strings by key. Values never appear in a log or
/// an error message.
class SecureStore {
public:
    virtual ~SecureStore() = default;

    /// The value under `key`, or none when there is none. Throws SecureStoreError.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    /// Writes `value` under `key`, replacing an earlier one. Throws SecureStoreError.
    virtual QCoro::Task<void> write(QString key, QString value) = 0;
    /// Removes `key`; nothing happens when it is absent. Throws SecureStoreError.
    virtual QCoro::Task<void> remove(QString key) = 0;
};

} // namespace zqv
