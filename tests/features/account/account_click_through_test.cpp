// The drawer's "SCAN HISTORY" and "ACCOUNT" in the real application, and the account's
// deletion: "Delete Account" asks first; "Cancel" keeps the account, "Delete" removes it
// from the back end and signs out, after which the account no longer signs in. A patient
// and a doctor each delete their own account (ones that nothing later here signs in with).
#include "features/auth/applications/blocs/auth/auth_bloc.h"
#include "support/app_session.h"

#include <QQuickItem>
#include <QTest>

using namespace zqv;
using namespace zqv::test;

// The slots share one AppSession, started once in initTestCase(), and nothing here resets it in
// between: the accounts in the back end and the application's sign-in carry over from one function
// or row to the next. A row that deletes an account therefore needs one that no other row uses.
class AccountClickThroughTest : public QObject {
    Q_OBJECT

    AppSession app;
    // Its appearance shows that the confirmation is open, its absence that it has closed.
    const QString question = QStringLiteral(
        "Are you sure you want to delete your account? This operation cannot be undone.");

    // Returns a copy, so the password is still at hand after the account has been deleted. An
    // unknown address gives a default SampleSignIn, which the caller recognises by its empty
    // email.
    sample::SampleSignIn accountOf(const QString& email)
    {
        for (const sample::SampleSignIn& signIn : app.backend().signIns())
            if (signIn.email == email)
                return signIn;
        return {};
    }

    // Asks the auth bloc and not the page on top, so that the tests can check the session and the
    // route separately.
    bool signedIn() const
    {
        return std::holds_alternative<AuthAuthenticated>(app.authBloc()->state());
    }

    // The steps are chained with &&, so each one runs only after the one before it has succeeded.
    // On true the question is open and nothing has been confirmed yet; on false the result does
    // not say which step failed.
    bool askToDelete()
    {
        return app.chooseInDrawer(QStringLiteral("ACCOUNT"))
            && app.waitForTop(QStringLiteral("DeleteAccountRoute"))
            && app.waitForText(QStringLiteral("Do you want to delete your account?"))
            && app.click(QStringLiteral("deleteAccountButton")) && app.waitForText(question);
    }

private Q_SLOTS:
    void initTestCase() { ZQV_START_APP(app); }

    // The patient's own scans, newest first, a code known nowhere by its code alone.
    void aPatientsScanHistory()
    {
        app.resize(400, 800);
        const sample::SampleSignIn patient = app.account(QStringLiteral("Patient"));
        QVERIFY(app.signIn(patient));
        // Scans refer to their account by id, so the address is first turned into one. The account
        // must exist, as the result is dereferenced directly.
        const qint64 accountId = sample::idOf(*app.world().accountByEmail(patient.email));
        QStringList rows;
        for (const sample::json::value& value : app.world().list("scans")) {
            const sample::json::object& scan = value.as_object();
            if (sample::idOf(scan, "account") != accountId)
                continue;
            // A scan may carry a code that no product has. Its row then reads Product not found -
            // "123" for the code 123.
            const sample::json::object* product
                = app.world().productByUpc(sample::textOf(scan, "upc"));
            // Both values go into a single arg() call, so a percent sign with a digit inside a
            // product's name is not taken for the second placeholder.
            rows << QStringLiteral("%1 - \"%2\"")
                        .arg(product ? sample::textOf(*product, "name")
                                     : QStringLiteral("Product not found"),
                            sample::textOf(scan, "upc"));
        }
        // With no rows the loop below would check nothing and still pass.
        QVERIFY(rows.size() >= 2);
        QVERIFY(app.chooseInDrawer(QStringLiteral("SCAN HISTORY")));
        QVERIFY(app.waitForTop(QStringLiteral("ProductScanHistoryRoute")));
        for (const QString& row : rows)
            QVERIFY2(app.waitForText(row), qPrintable(row));
        // Finding each text is not enough: two scans of one product have the same text, and
        // another account's scans would go unnoticed. The number of tiles settles both.
        QCOMPARE(app.shownOfType("ProductScanHistoryTile").size(), rows.size());
        app.shot(QStringLiteral("scan_history_patient_400"));
        QCOMPARE(app.errorsShown(), QStringList());
    }

    // "ACCOUNT" as staff, "Cancel", then "Delete"; afterwards the account is refused.
    void anAccountIsDeleted_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<int>("width");
        QTest::newRow("patient") << QStringLiteral("analysing@corvantis.example") << 400;
        QTest::newRow("doctor") << QStringLiteral("osei@corvantis.example") << 1200;
    }
    void anAccountIsDeleted()
    {
        QFETCH(QString, email);
        QFETCH(int, width);
        const sample::SampleSignIn account = accountOf(email);
        QVERIFY(!account.email.isEmpty());
        app.resize(width, 800);
        QVERIFY(app.signIn(account));

        QVERIFY(askToDelete());
        app.shot(QStringLiteral("delete_account_asked_%1_%2").arg(account.userType).arg(width));
        // Requests are counted from here on, so the cancelled attempt must leave none and the
        // confirmed one exactly one.
        app.server().clearRequests();
        QVERIFY(app.click(QStringLiteral("cancelButton")));
        QTRY_VERIFY_WITH_TIMEOUT(!app.shownWithText(question), AppSession::patience);
        QTest::qWait(200); // nothing is on its way
        QVERIFY(app.server().requestsTo(QStringLiteral("/api/v1/accounts/my/")).isEmpty());
        QCOMPARE(app.topRoute(), QStringLiteral("DeleteAccountRoute"));
        QVERIFY(signedIn());
        QVERIFY(app.world().accountByEmail(email));

        // Cancelling has left the page on top, so the second attempt starts at its button instead
        // of going through the drawer again.
        QVERIFY(app.click(QStringLiteral("deleteAccountButton")));
        QVERIFY(app.waitForText(question));
        QVERIFY(app.click(QStringLiteral("deleteButton")));
        // The request and the sign-out take their time. The sign-in page is awaited first, and
        // only then are the session, the request and the back end's data compared.
        QVERIFY(app.waitForTop(QStringLiteral("SignInRoute")));
        QVERIFY(!signedIn());
        const QList<RecordedRequest> deletions
            = app.server().requestsTo(QStringLiteral("/api/v1/accounts/my/"));
        QCOMPARE(deletions.size(), 1);
        QCOMPARE(deletions.first().method, QByteArray("DELETE"));
        QVERIFY(!app.world().accountByEmail(email));

        // The deleted account signs in no more.
        QVERIFY(app.typeInto(QStringLiteral("emailField"), account.email));
        QVERIFY(app.typeInto(QStringLiteral("passwordField"), account.password));
        QVERIFY(app.click(QStringLiteral("loginButton")));
        QVERIFY(app.waitForShown(QStringLiteral("resendMessage")));
        // The line break at the end is part of the message shown.
        QCOMPARE(app.shown(QStringLiteral("resendMessage"))->property("text").toString(),
            QStringLiteral("Unable to log in with provided credentials.\n"));
        QVERIFY(app.click(QStringLiteral("closeButton")));
        QVERIFY(app.waitForGone(QStringLiteral("resendMessage")));
        QVERIFY(!signedIn());
        QCOMPARE(app.errorsShown(), QStringList());
    }
};

ZQV_APP_SESSION_MAIN(AccountClickThroughTest)

#include "account_click_through_test.moc"
