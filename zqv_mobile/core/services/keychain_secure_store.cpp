/*
 * Each operation makes a fresh keychain job, runs it while the calling coroutine waits, and then
 * turns the job's error into a result or a SecureStoreError. Only read asks the lock to open
 * first; write and remove go straight to their job. The job must outlive the wait, because its
 * error and text are read afterwards.
 */
#include "core/services/keychain_secure_store.h"

#include <QCoro/QCoroSignal>
#include <memory>
#include <qt6keychain/keychain.h>

namespace zqv {

namespace {

// The coroutine may resume from within the job's own finished signal, so the job is deleted later
// by the event loop and not while it is still emitting.
struct LaterDeleter {
    void operator()(QObject* object) const { object->deleteLater(); }
};

template <class Job> using JobPtr = std::unique_ptr<Job, LaterDeleter>;

template <class Job> JobPtr<Job> makeJob(const QString& service, const QString& key)
{
    JobPtr<Job> job(new Job(service));
    // JobPtr owns the job; if it also deleted itself, the object would be deleted twice.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

// Runs the job to its end. Some backends finish inside start(), so the outcome is
// watched before the job starts.
QCoro::Task<void> run(QKeychain::Job* job)
{
    // Waiting for a signal that was already emitted would never resume, so this flag decides
    // whether to wait at all.
    auto finished = std::make_shared<bool>(false);
    QObject::connect(job, &QKeychain::Job::finished, job, [finished] { *finished = true; });
    job->start();
    if (!*finished)
        co_await qCoro(job, &QKeychain::Job::finished);
}

[[noreturn]] void fail(const char* operation, const QString& key, const QKeychain::Job& job)
{
    // The key is a fixed name ("AccessToken"); the value is never part of the message.
    throw SecureStoreError(QStringLiteral("Secure store: %1 of %2 failed: %3")
                               .arg(QString::fromUtf8(operation), key, job.errorString()));
}

} // namespace

KeychainSecureStore::KeychainSecureStore(QString service)
    : m_service(std::move(service))
    , m_lock(m_service)
{
}

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(QString key)
{
    // A locked entry would read as missing.
    auto unlock = m_lock.unlock(key);
    const bool open = co_await std::move(unlock);
    if (!open)
        throw SecureStoreLocked(
            QStringLiteral("Secure store: reading of %1 failed: the keyring is locked").arg(key));
    auto job = makeJob<QKeychain::ReadPasswordJob>(m_service, key);
    co_await run(job.get());
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        fail("reading", key, *job);
    co_return job->textData();
}

QCoro::Task<void> KeychainSecureStore::write(QString key, QString value)
{
    auto job = makeJob<QKeychain::WritePasswordJob>(m_service, key);
    job->setTextData(value);
    co_await run(job.get());
    if (job->error() != QKeychain::NoError)
        fail("writing", key, *job);
}

Subscription KeychainSecureStore::watchUnlocked(std::function<void()> unlocked)
{
    return m_lock.watchUnlocked(std::move(unlocked));
}

QCoro::Task<void> KeychainSecureStore::remove(QString key)
{
    auto job = makeJob<QKeychain::DeletePasswordJob>(m_service, key);
    co_await run(job.get());
    // An absent entry already is the state the caller asked for, so it counts as success.
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        fail("removing", key, *job);
}

} // namespace zqv
