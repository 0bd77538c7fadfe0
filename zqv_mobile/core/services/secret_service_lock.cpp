/*
 * Opens locked keyring entries over the session bus and reports when they become open. unlock()
 * searches for locked entries, asks the service to unlock them, runs the prompt if one is
 * returned, then searches again to learn the outcome. watchUnlocked() repeats the same search
 * after each collection change and compares it with the previous result. Builds without the secret
 * service get versions that report everything as open and watch nothing.
 */
#include "core/services/secret_service_lock.h"

// The freedesktop.org Secret Service is where QtKeychain keeps its entries on Linux and the
// BSDs; macOS, iOS, Android and Windows have stores of their own, which open by themselves.
#if defined(QT_DBUS_LIB) && defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
#define ZQV_SECRET_SERVICE 1
#endif

#ifdef ZQV_SECRET_SERVICE
#include <QCoro/QCoroSignal>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <memory>
#endif

namespace zqv {

#ifdef ZQV_SECRET_SERVICE

namespace {

using Attributes = QMap<QString, QString>;
using Paths = QList<QDBusObjectPath>;

const QString secretsName = QStringLiteral("org.freedesktop.secrets");
const QString secretsPath = QStringLiteral("/org/freedesktop/secrets");
const QString serviceInterface = QStringLiteral("org.freedesktop.Secret.Service");
const QString promptInterface = QStringLiteral("org.freedesktop.Secret.Prompt");

// The attributes QtKeychain gives its entries: the service name as "server", the key as
// "user".
Attributes entryAttributes(const QString& service, const QString& key)
{
    Attributes attributes { { QStringLiteral("server"), service } };
    // Without a key the search matches on the service name alone, so it covers the entries of
    // every key.
    if (!key.isEmpty())
        attributes.insert(QStringLiteral("user"), key);
    return attributes;
}

QDBusMessage serviceCall(const QString& method, const QVariantList& arguments)
{
    // QtDBus can marshal the attribute map only once its type is registered; the static
    // initialiser does this a single time, before the first message is built.
    static const bool registered = [] {
        qDBusRegisterMetaType<Attributes>();
        return true;
    }();
    Q_UNUSED(registered);
    QDBusMessage call
        = QDBusMessage::createMethodCall(secretsName, secretsPath, serviceInterface, method);
    call.setArguments(arguments);
    return call;
}

QCoro::Task<QDBusMessage> send(QDBusMessage call)
{
    QDBusPendingCallWatcher watcher(QDBusConnection::sessionBus().asyncCall(call));
    // A call that has already finished, such as one that failed at once, needs no wait. Failures
    // come back as an error message, so callers check the reply's type.
    if (!watcher.isFinished())
        co_await qCoro(&watcher, &QDBusPendingCallWatcher::finished);
    co_return watcher.reply();
}

// The locked entries with these attributes; none when the service cannot be asked (there
// is none on this bus).
QCoro::Task<std::optional<Paths>> lockedEntries(Attributes attributes)
{
    auto search
        = send(serviceCall(QStringLiteral("SearchItems"), { QVariant::fromValue(attributes) }));
    const QDBusMessage reply = co_await std::move(search);
    // SearchItems answers with two lists, unlocked entries first and locked ones second, hence the
    // size check and index 1. An empty list means nothing is locked, while nullopt means there was
    // no usable answer.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2)
        co_return std::nullopt;
    co_return qdbus_cast<Paths>(reply.arguments().at(1));
}

// Shows the prompt and waits until the user has answered it (or it could not be shown).
QCoro::Task<void> runPrompt(QDBusObjectPath prompt)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    SecretServiceSignal completed;
    auto done = std::make_shared<bool>(false);
    QObject::connect(
        &completed, &SecretServiceSignal::received, &completed, [done] { *done = true; });
    // Subscribing comes before the Prompt call, because a Completed signal sent before the
    // subscription would be lost and the wait below would not end.
    if (!bus.connect(secretsName, prompt.path(), promptInterface, QStringLiteral("Completed"),
            &completed, SLOT(take())))
        co_return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        secretsName, prompt.path(), promptInterface, QStringLiteral("Prompt"));
    call.setArguments({ QString() }); // no window to put the prompt over
    auto show = send(call);
    const QDBusMessage shown = co_await std::move(show);
    // Completed may arrive while the reply to Prompt is still awaited. The done flag records that;
    // waiting then would be for a signal that has already passed.
    if (shown.type() == QDBusMessage::ReplyMessage && !*done)
        co_await qCoro(&completed, &SecretServiceSignal::received);
    bus.disconnect(secretsName, prompt.path(), promptInterface, QStringLiteral("Completed"),
        &completed, SLOT(take()));
}

} // namespace

SecretServiceLock::SecretServiceLock(QString service)
    : m_service(std::move(service))
{
}

QCoro::Task<bool> SecretServiceLock::unlock(QString key)
{
    // m_service is read here, before the first co_await; the later steps use only this local copy.
    const Attributes attributes = entryAttributes(m_service, key);
    auto search = lockedEntries(attributes);
    const std::optional<Paths> locked = co_await std::move(search);
    if (!locked || locked->isEmpty())
        co_return true;

    auto open = send(serviceCall(QStringLiteral("Unlock"), { QVariant::fromValue(*locked) }));
    const QDBusMessage opened = co_await std::move(open);
    if (opened.type() != QDBusMessage::ReplyMessage || opened.arguments().size() != 2)
        co_return false;
    const auto prompt = qdbus_cast<QDBusObjectPath>(opened.arguments().at(1));
    // The path "/" is the service's way of saying that no prompt is needed.
    if (prompt.path() != u"/") {
        auto answer = runPrompt(prompt);
        co_await std::move(answer);
    }
    // Whatever the prompt answered, the entries say whether they are open now.
    auto again = lockedEntries(attributes);
    const std::optional<Paths> still = co_await std::move(again);
    // A second search without a usable answer counts as open, just as the first one does.
    co_return !still || still->isEmpty();
}

Subscription SecretServiceLock::watchUnlocked(std::function<void()> opened) const
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    auto* changes = new SecretServiceSignal;
    if (!bus.connect(secretsName, secretsPath, serviceInterface,
            QStringLiteral("CollectionChanged"), changes, SLOT(take()))) {
        delete changes;
        return {};
    }
    // Starting from true makes the first search that finds nothing locked call opened(). Further
    // searches finding nothing stay quiet until one finds a locked entry and sets this back to
    // true.
    auto locked = std::make_shared<bool>(true);
    const Attributes attributes = entryAttributes(m_service, {});
    QObject::connect(
        changes, &SecretServiceSignal::received, changes, [changes, locked, attributes, opened] {
            // The search is a child of changes, which is also the context of its handler, so
            // deleting changes drops searches still under way together with their callbacks.
            auto* search = new QDBusPendingCallWatcher(
                QDBusConnection::sessionBus().asyncCall(serviceCall(
                    QStringLiteral("SearchItems"), { QVariant::fromValue(attributes) })),
                changes);
            QObject::connect(
                search, &QDBusPendingCallWatcher::finished, changes, [search, locked, opened] {
                    search->deleteLater();
                    const QDBusMessage reply = search->reply();
                    // A failed search leaves the remembered state as it was, so the next change is
                    // compared with the last known answer.
                    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2)
                        return;
                    const bool nowLocked = !qdbus_cast<Paths>(reply.arguments().at(1)).isEmpty();
                    // The old state has to be read before it is overwritten: true followed by an
                    // empty locked list is the one combination that reports.
                    const bool unlocked = *locked && !nowLocked;
                    *locked = nowLocked;
                    if (unlocked)
                        opened();
                });
        });
    return Subscription([changes] {
        QDBusConnection::sessionBus().disconnect(secretsName, secretsPath, serviceInterface,
            QStringLiteral("CollectionChanged"), changes, SLOT(take()));
        // Deletion is deferred because opened() runs while the search, a child of changes, is
        // still emitting; ending the subscription from inside it must not destroy the emitter.
        changes->deleteLater();
    });
}

#else

SecretServiceLock::SecretServiceLock(QString service)
    : m_service(std::move(service))
{
}

QCoro::Task<bool> SecretServiceLock::unlock(QString)
{
    // No lock exists on these builds, so callers go straight on to reading.
    co_return true;
}

Subscription SecretServiceLock::watchUnlocked(std::function<void()>) const
{
    return {};
}

#endif

} // namespace zqv

#include "moc_secret_service_lock.cpp"
