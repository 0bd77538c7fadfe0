// Runs against a real secret service: the test starts itself again inside a private D-Bus
// session with a fresh, unlocked gnome-keyring, so it never touches the user's keyring.
#include "core/services/keychain_secure_store.h"
#include "support/test_main.h"

#include "support/await_task.h"
#include "support/login_keyring.h"
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <unistd.h>
#include <vector>

using namespace zqv;
using zqv::test::awaitTask;

namespace {

constexpr const char* privateSessionMark = "ZQV_PRIVATE_SECRET_SERVICE";
QString noServiceReason;

// Replaces this process with itself under dbus-run-session, after preparing a throw-away
// home for the keyring. Returns only when that cannot be done.
void restartInPrivateSession(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(privateSessionMark))
        return;
    const QString dbusRunSession
        = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    const QString keyringDaemon
        = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    if (dbusRunSession.isEmpty() || keyringDaemon.isEmpty()) {
        noServiceReason
            = QStringLiteral("no secret service: dbus-run-session or gnome-keyring-daemon "
                             "is not installed (see scripts/deps)");
        return;
    }
    QTemporaryDir home;
    home.setAutoRemove(false); // lives on after exec; it sits in the temp folder
    if (!home.isValid()) {
        noServiceReason = QStringLiteral("no secret service: cannot create a temporary home");
        return;
    }
    const QByteArray root = home.path().toLocal8Bit();
    qputenv("HOME", root);
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    qputenv("XDG_RUNTIME_DIR", root + "/run");
    QDir(home.path()).mkpath(QStringLiteral("run"));
    QFile::setPermissions(home.path() + QStringLiteral("/run"),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv(privateSessionMark, "1");

    // Unlocking with a password on a fresh home creates the login keyring, already unlocked.
    const QByteArray script
        = "printf pw | \"$1\" --unlock --daemonize --components=secrets >/dev/null"
          " || echo 'gnome-keyring-daemon failed to start' >&2; shift; exec \"$@\"";
    const QByteArray runner = dbusRunSession.toLocal8Bit();
    const QByteArray daemon = keyringDaemon.toLocal8Bit();
    std::vector<char*> args { const_cast<char*>(runner.constData()), const_cast<char*>("--"),
        const_cast<char*>("/bin/sh"), const_cast<char*>("-c"),
        const_cast<char*>(script.constData()), const_cast<char*>("sh"),
        const_cast<char*>(daemon.constData()) };
    for (int i = 0; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    execv(runner.constData(), args.data());
    noServiceReason = QStringLiteral("no secret service: dbus-run-session could not be started");
    qunsetenv(privateSessionMark);
}

} // namespace

class KeychainSecureStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (!noServiceReason.isEmpty())
            QSKIP(qPrintable(noServiceReason));
        // A probe: when the daemon did not come up, say so rather than failing every case.
        KeychainSecureStore store(QStringLiteral("zqv-test-probe"));
        try {
            awaitTask(store.write(QStringLiteral("probe"), QStringLiteral("1")));
        } catch (const SecureStoreError& e) {
            QSKIP(qPrintable(QStringLiteral("no secret service could be started: ") + e.what()));
        }
    }

    void storesReadsAndRemovesTokens()
    {
        KeychainSecureStore store(QStringLiteral("zqv-test"));
        const QString access = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJleHAiOjF9.c2ln");
        awaitTask(store.write(QStringLiteral("AccessToken"), access));
        awaitTask(store.write(QStringLiteral("RefreshToken"), QStringLiteral("refresh-ü-1")));
        QCOMPARE(awaitTask(store.read(QStringLiteral("AccessToken"))), access);
        QCOMPARE(
            awaitTask(store.read(QStringLiteral("RefreshToken"))), QStringLiteral("refresh-ü-1"));

        // A second store on the same service sees the same entries: they are in the keyring.
        KeychainSecureStore again(QStringLiteral("zqv-test"));
        awaitTask(again.write(QStringLiteral("AccessToken"), QStringLiteral("newer")));
        QCOMPARE(awaitTask(store.read(QStringLiteral("AccessToken"))), QStringLiteral("newer"));

        awaitTask(store.remove(QStringLiteral("AccessToken")));
        QCOMPARE(awaitTask(store.read(QStringLiteral("AccessToken"))), std::nullopt);
        QCOMPARE(
            awaitTask(store.read(QStringLiteral("RefreshToken"))), QStringLiteral("refresh-ü-1"));
        // Removing what is not there is no error.
        awaitTask(store.remove(QStringLiteral("AccessToken")));
    }

    // A locked keyring is never read as "no entry": the read asks for the keyring's
    // password, and when it is not given the entry counts as locked. Whoever waits for the
    // keyring hears once it opens, by whatever means, and the entry reads again.
    void aLockedEntryIsLockedUntilTheKeyringOpens()
    {
        KeychainSecureStore store(QStringLiteral("zqv-test-lock"));
        awaitTask(store.write(QStringLiteral("RefreshToken"), QStringLiteral("kept")));
        int opened = 0;
        const Subscription watch = store.watchUnlocked([&] { ++opened; });
        QVERIFY(zqv::test::lockLoginKeyring());
        QVERIFY_THROWS_EXCEPTION(
            SecureStoreLocked, awaitTask(store.read(QStringLiteral("RefreshToken"))));
        // An entry that does not exist asks for nothing and is simply missing.
        QCOMPARE(awaitTask(store.read(QStringLiteral("AccessToken"))), std::nullopt);
        QCOMPARE(opened, 0);
        QVERIFY(zqv::test::unlockLoginKeyring());
        QTRY_COMPARE(opened, 1);
        QCOMPARE(awaitTask(store.read(QStringLiteral("RefreshToken"))), QStringLiteral("kept"));
    }

    void servicesAreSeparate()
    {
        KeychainSecureStore one(QStringLiteral("zqv-test-one"));
        KeychainSecureStore other(QStringLiteral("zqv-test-other"));
        awaitTask(one.write(QStringLiteral("RefreshToken"), QStringLiteral("r1")));
        QCOMPARE(awaitTask(other.read(QStringLiteral("RefreshToken"))), std::nullopt);
    }
};

ZQV_TEST_MAIN_FUNCTION(int argc, char** argv)
{
    restartInPrivateSession(argc, argv);
    QCoreApplication app(argc, argv);
    KeychainSecureStoreTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "keychain_secure_store_test.moc"
