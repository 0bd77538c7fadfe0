/*
 * Locks, unlocks and queries the login collection through blocking calls to the Secret Service on
 * the session bus. Locking and unlocking each follow their call with a query of the collection's
 * state, so a reply alone does not count as success. Unlocking first opens a session, because the
 * secret that carries the password has to name one.
 */
#include "support/login_keyring.h"

#include "support/private_session.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QtDebug>

namespace zqv::test {

namespace {

const QString secretsName = QStringLiteral("org.freedesktop.secrets");
const QString secretsPath = QStringLiteral("/org/freedesktop/secrets");
const QString loginPath = QStringLiteral("/org/freedesktop/secrets/collection/login");

// A secret of the Secret Service: its session, parameters, value and content type.
struct Secret {
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};

} // namespace

} // namespace zqv::test

// The macro has to stand at global scope and after the full definition of the type, which is why
// the namespaces are closed above and opened again below.
Q_DECLARE_METATYPE(zqv::test::Secret)

namespace zqv::test {

namespace {

// The order of the members is the wire format of the structure, so the reading operator below has
// to list them in the same order.
QDBusArgument& operator<<(QDBusArgument& argument, const Secret& secret)
{
    argument.beginStructure();
    argument << secret.session << secret.parameters << secret.value << secret.contentType;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Secret& secret)
{
    argument.beginStructure();
    argument >> secret.session >> secret.parameters >> secret.value >> secret.contentType;
    argument.endStructure();
    return argument;
}

// A failed call is logged and its error reply returned as it is, so callers check the reply's type
// before they read its arguments.
QDBusMessage call(const QString& path, const QString& interface, const QString& method,
    const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(secretsName, path, interface, method);
    message.setArguments(arguments);
    const QDBusMessage reply = QDBusConnection::sessionBus().call(message);
    if (reply.type() != QDBusMessage::ReplyMessage)
        qWarning(
            "login keyring: %s failed: %s", qPrintable(method), qPrintable(reply.errorMessage()));
    return reply;
}

} // namespace

bool lockLoginKeyring()
{
    const QDBusMessage reply = call(secretsPath, QStringLiteral("org.freedesktop.Secret.Service"),
        QStringLiteral("Lock"),
        { QVariant::fromValue(QList<QDBusObjectPath> { QDBusObjectPath(loginPath) }) });
    return reply.type() == QDBusMessage::ReplyMessage && loginKeyringLocked();
}

bool unlockLoginKeyring()
{
    // QtDBus cannot marshal a Secret held in a QVariant before its type is registered. Registering
    // it again on a later call does no harm.
    qDBusRegisterMetaType<Secret>();
    // The password goes over a plain session: the bus is this test's own.
    const QDBusMessage session = call(secretsPath, QStringLiteral("org.freedesktop.Secret.Service"),
        QStringLiteral("OpenSession"),
        { QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString())) });
    // The answer holds the output of the key negotiation and then the session's path, hence two
    // arguments, with the path at index 1.
    if (session.type() != QDBusMessage::ReplyMessage || session.arguments().size() != 2)
        return false;
    // The parameters stay empty because a plain session uses no cipher that would need them.
    const Secret password { qdbus_cast<QDBusObjectPath>(session.arguments().at(1)), {},
        QByteArray(PrivateSession::keyringPassword), QStringLiteral("text/plain") };
    const QDBusMessage reply = call(secretsPath,
        QStringLiteral("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface"),
        QStringLiteral("UnlockWithMasterPassword"),
        { QVariant::fromValue(QDBusObjectPath(loginPath)), QVariant::fromValue(password) });
    return reply.type() == QDBusMessage::ReplyMessage && !loginKeyringLocked();
}

bool loginKeyringLocked()
{
    const QDBusMessage reply
        = call(loginPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
            { QStringLiteral("org.freedesktop.Secret.Collection"), QStringLiteral("Locked") });
    // Get wraps the property in a variant, which is unwrapped before the boolean is read.
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
        && qdbus_cast<QDBusVariant>(reply.arguments().first()).variant().toBool();
}

} // namespace zqv::test
