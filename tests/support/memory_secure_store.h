#pragma once

#include "core/network/completion.h"
#include "core/services/secure_store.h"

#include <QHash>
#include <QStringList>
#include <memory>

namespace zqv::test {

/// A secure store in memory, for tests that are not about storage. `failing` makes every
/// operation throw, as a keyring that refuses access does; `removalGate` makes removals wait
/// until it completes, as a slow keyring does.
class MemorySecureStore final : public SecureStore {
public:
    QHash<QString, QString> values;
    bool failing = false;
    std::shared_ptr<Completion> removalGate;
    QStringList operations; ///< "read AccessToken", "write RefreshToken", "remove User", ...

    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        operations.append(QStringLiteral("read ") + key);
        check();
        if (!values.contains(key))
            co_return std::nullopt;
        co_return values.value(key);
    }

    QCoro::Task<void> write(QString key, QString value) override
    {
        operations.append(QStringLiteral("write ") + key);
        check();
        values.insert(key, value);
        co_return;
    }

    QCoro::Task<void> remove(QString key) override
    {
        operations.append(QStringLiteral("remove ") + key);
        if (const std::shared_ptr<Completion> gate = removalGate) {
            auto opening = gate->wait();
            co_await std::move(opening);
        }
        check();
        values.remove(key);
        co_return;
    }

private:
    void check() const
    {
        if (failing)
            throw SecureStoreError(QStringLiteral("Secure store: access denied"));
    }
};

} // namespace zqv::test
