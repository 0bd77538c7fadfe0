#pragma once

#include "core/blocs/subscription.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <functional>

namespace zqv {

/// The lock of the desktop's secret service (the freedesktop.org Secret Service, which
/// QtKeychain uses on Linux) over the entries of one service name. QtKeychain reads a locked
/// entry as missing whenever the desktop cannot show its password prompt or the user closes
/// it, so the secure store opens the entries here first. Where there is no such service
/// (other systems, a desktop without one) every entry counts as open.
class SecretServiceLock final {
public:
    explicit SecretServiceLock(QString service);

    /// Opens the entries under `key` (every entry of the service when empty) when they are
    /// locked: the desktop asks for the keyring's password, and this waits for the answer.
    /// True when they can be read (none is locked, or there is no secret service); false
    /// when they stay locked.
    QCoro::Task<bool> unlock(QString key);

    /// Calls `opened` each time entries of the service that were locked are unlocked, by the
    /// desktop's prompt or by any other program, until the subscription ends. It starts from
    /// entries that are locked.
    Subscription watchUnlocked(std::function<void()> opened) const;

private:
    QString m_service;
};

/// Turns a D-Bus signal into a Qt signal, without its arguments (QtDBus delivers signals to
/// slots only).
class SecretServiceSignal final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void received();

public Q_SLOTS:
    void take() { Q_EMIT received(); }
};

} // namespace zqv
