// Without any secret service the store fails; it never falls back to a plaintext file.
#include "core/services/keychain_secure_store.h"
#include "support/test_main.h"

#include "support/await_task.h"
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

using namespace zqv;
using zqv::test::awaitTask;

namespace {
QTemporaryDir* home = nullptr;
}

class KeychainWithoutServiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void failsInsteadOfWritingPlaintext()
    {
        KeychainSecureStore store(QStringLiteral("zqv-test"));
        QVERIFY_THROWS_EXCEPTION(SecureStoreError,
            awaitTask(store.write(QStringLiteral("AccessToken"), QStringLiteral("secret-token"))));
        QVERIFY_THROWS_EXCEPTION(
            SecureStoreError, awaitTask(store.read(QStringLiteral("AccessToken"))));
        // Nothing landed in the home folder (where a plaintext fallback would write).
        QDirIterator it(home->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(!file.readAll().contains("secret-token"), qPrintable(file.fileName()));
        }
    }
};

ZQV_TEST_MAIN_FUNCTION(int argc, char** argv)
{
    QTemporaryDir dir;
    home = &dir;
    const QByteArray root = dir.path().toLocal8Bit();
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_RUNTIME_DIR", root);
    // A session bus that does not exist: no secret service, no KWallet, no auto-launch.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("DISPLAY");
    QCoreApplication app(argc, argv);
    KeychainWithoutServiceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "keychain_without_service_test.moc"
