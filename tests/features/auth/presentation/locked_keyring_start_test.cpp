// The real application started over a stored sign-in in a keyring that is locked, as after a
// restart of the desktop session, against the real gnome-keyring of a private session. The
// desktop cannot show its password prompt here, so the sign-in page shows first; once the
// keyring is unlocked, as the prompt does when its password is given, the stored sign-in is
// read and the user is signed in.
#include "core/di/modules/record_store_module.h"
#include "core/models/json_codec.h"
#include "core/services/keychain_secure_store.h"
#include "core/services/record_store_service.h"
#include "features/auth/applications/blocs/auth/auth_bloc.h"
#include "features/auth/applications/blocs/auth/auth_storage.h"
#include "support/app_session.h"
#include "support/await_task.h"
#include "support/login_keyring.h"

#include <QTest>

using namespace zqv;
using namespace zqv::test;

class LockedKeyringStartTest : public QObject {
    Q_OBJECT

    AppSession app;
    sample::SampleSignIn patient;

    // A sign-in stored by an earlier run (the world's answer to the patient's sign-in), in
    // the keyring that is locked since.
    void storeSignInAndLock()
    {
        patient = app.account(QStringLiteral("Patient"));
        const json::object credentials { { "email", patient.email.toStdString() },
            { "password", patient.password.toStdString() } };
        const sample::Response answer = app.backend().answer("POST",
            QUrl(app.server().baseUrl() + QStringLiteral("/api/v1/auth/login/")),
            { { "Content-Type", "application/json" } },
            QByteArray::fromStdString(json::serialize(credentials)));
        QCOMPARE(answer.status, 200);
        auto records = std::make_shared<RecordStoreService>(
            StoreRef::main(), awaitTask(RecordStoreModule::provideDb(QStringLiteral("zqv.db"))));
        AuthStorage storage(std::make_shared<KeychainSecureStore>(), records);
        awaitTask(storage.storeAuth(fromJsonText<AuthResult>(answer.body)));
        QVERIFY(lockLoginKeyring());
    }

    bool signedIn() const
    {
        const auto* state = std::get_if<AuthAuthenticated>(&app.authBloc()->state());
        return state && state->user.email == patient.email;
    }

private Q_SLOTS:
    void initTestCase()
    {
        ZQV_START_APP(app, [this] { storeSignInAndLock(); });
    }

    void theStoredSignInIsReadOnceTheKeyringOpens()
    {
        QVERIFY(loginKeyringLocked());
        QVERIFY(!signedIn());
        app.shot(QStringLiteral("locked_keyring_sign_in_page"));
        QVERIFY(unlockLoginKeyring());
        QTRY_VERIFY_WITH_TIMEOUT(signedIn(), AppSession::patience);
        QVERIFY(app.waitForRoute(QStringLiteral("AuthorizedRoute")));
        QCOMPARE(app.errorsShown(), QStringList());
    }
};

ZQV_APP_SESSION_MAIN(LockedKeyringStartTest)

#include "locked_keyring_start_test.moc"
