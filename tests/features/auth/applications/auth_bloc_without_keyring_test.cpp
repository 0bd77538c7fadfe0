// A sign-in where the secret service has no keyring to keep it in (no default collection),
// against the real gnome-keyring of a private session that holds no keyring: the desktop
// cannot show the prompt that would create one here. The user is told in plain words and
// stays signed in for the run.
#include "core/errors/error_services.h"
#include "core/network/http_client.h"
#include "core/services/keychain_secure_store.h"
#include "core/services/record_store_service.h"
#include "core/services/translations.h"
#include "features/auth/applications/blocs/auth/auth_bloc.h"
#include "features/auth/applications/blocs/auth/auth_storage.h"
#include "features/auth/data/api/auth_client.h"
#include "support/await_task.h"
#include "support/close_and_drain.h"
#include "support/loopback_world.h"
#include "support/private_session.h"
#include "support/recording_error_handler.h"
#include "support/test_main.h"
#include "support/test_paths.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

QString noKeyringSkip;

} // namespace

class AuthBlocWithoutKeyringTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    LoopbackWorld world;
    HttpClient http;
    RecordingErrorHandler errors;

private Q_SLOTS:
    void initTestCase()
    {
        if (!noKeyringSkip.isEmpty())
            QSKIP(qPrintable(noKeyringSkip));
        Translations::instance().load(
            QStringLiteral("en"), sourceDir() + QStringLiteral("/assets/translations"));
        QVERIFY(world.start());
        http.setBaseUrl(world.server.baseUrl());
        provideFailureServices({ &errors, nullptr });
    }

    void aSignInThatCannotBeKeptSaysSoAndHoldsForTheRun()
    {
        auto secure = std::make_shared<KeychainSecureStore>(QStringLiteral("zqv-test-keyless"));
        // The service answers, but has nowhere to write.
        QVERIFY_THROWS_EXCEPTION(SecureStoreError,
            awaitTask(secure->write(QStringLiteral("probe"), QStringLiteral("1"))));
        auto records = std::make_shared<RecordStoreService>(
            StoreRef::main(), LocalDatabase::open(dir.filePath("zqv.db")));
        auto client = std::make_shared<AuthClientImpl>(&http);
        HolderPtr<AuthBloc> bloc
            = own(new AuthBloc(std::make_shared<AuthStorage>(secure, records), client, &http));

        const sample::SampleSignIn doctor = world.account(QStringLiteral("Doctor"));
        const AuthResult result = awaitTask(client->login(doctor.email, doctor.password));
        bloc->add(AuthChanged { result });
        QTRY_VERIFY(std::holds_alternative<AuthAuthenticated>(bloc->state()));
        QCOMPARE(errors.shown.size(), 1);
        QCOMPARE(errors.shown.first().messages,
            QList<QString> { QStringLiteral(
                "Your sign-in could not be saved on this device, so you will have to sign in "
                "again the next time you open Corvantis. Until then you stay signed in.") });
        closeAndDrain(bloc);
    }
};

ZQV_TEST_MAIN_FUNCTION(int argc, char** argv)
{
    PrivateSession session(argc, argv, LoginKeyring::none);
    noKeyringSkip = session.missingService();
    QCoreApplication app(argc, argv);
    AuthBlocWithoutKeyringTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "auth_bloc_without_keyring_test.moc"
