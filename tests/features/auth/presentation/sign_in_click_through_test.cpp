// The signed-out pages of the real application against the sample world, as a user meets
// them: staff of each type sign in; a wrong password is refused with the back end's words;
// Enter in the password field submits; an unconfirmed account has its mail sent again; a
// forgotten password is reset through the mailed link and the new one signs in; an account is
// made (its consent links open outside), and its confirmation link, arriving while someone
// else is signed in, may keep that sign-in; a guest goes on without an account and comes back;
// a tap outside a field puts the keyboard away; ten taps on the logo choose the API environment.
#include "core/di/app_container.h"
#include "core/models/app_settings.h"
#include "core/network/http_client.h"
#include "core/services/desktop_deep_link_source.h"
#include "features/auth/applications/blocs/auth/auth_bloc.h"
#include "support/app_session.h"

#include <QDesktopServices>
#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

class LinkLauncher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl& url) { opened << url; }
};

/// The mails the world sends: to whom, with which link.
struct Mail {
    QString to;
    QString link;
};

/// A link of the world's mails as it reaches the application: on its API origin's host.
/// (The world names its own server, which the settings of this build do not know as a
/// link host; the application started by scripts/run has the world's origin as its own.)
QString asLinkOfTheApplication(const QString& link)
{
    QUrl url(link);
    url.setHost(QUrl(appSettings().apiOrigins.production).host());
    url.setPort(-1);
    return url.toString();
}

} // namespace

class SignInClickThroughTest : public QObject {
    Q_OBJECT

    AppSession app;
    LinkLauncher launcher;
    QList<Mail> mails;

    QString signedInEmail() const
    {
        const auto* state = std::get_if<AuthAuthenticated>(&app.authBloc()->state());
        return state ? state->user.email : QString();
    }

    sample::SampleSignIn accountOf(const QString& email)
    {
        for (const sample::SampleSignIn& signIn : app.backend().signIns())
            if (signIn.email == email)
                return signIn;
        return {};
    }

    bool onTheSignInPage()
    {
        if (!signedInEmail().isEmpty() && !app.signOut())
            return false;
        return app.waitForTop(QStringLiteral("SignInRoute"))
            && app.waitForShown(QStringLiteral("emailField"));
    }

    /// The e-mail and password typed; the form not sent.
    bool fillIn(const QString& email, const QString& password)
    {
        return onTheSignInPage() && app.typeInto(QStringLiteral("emailField"), email)
            && app.typeInto(QStringLiteral("passwordField"), password);
    }

    /// The text of the sign-in's answer dialog, once shown.
    QString answerShown()
    {
        return app.waitForShown(QStringLiteral("resendMessage"))
            ? app.shown(QStringLiteral("resendMessage"))->property("text").toString()
            : QString();
    }

    /// A form's message dialog: its text, once shown.
    QString formMessage()
    {
        return app.waitForShown(QStringLiteral("formMessage"))
            ? app.shown(QStringLiteral("formMessage"))->property("text").toString()
            : QString();
    }

    bool closeTheFormMessage()
    {
        return app.click(QStringLiteral("okButton"))
            && app.waitForGone(QStringLiteral("formMessage"));
    }

    QStringList mailLinksTo(const QString& email) const
    {
        QStringList links;
        for (const Mail& mail : mails)
            if (mail.to == email)
                links << mail.link;
        return links;
    }

private Q_SLOTS:
    void initTestCase()
    {
        ZQV_START_APP(app);
        app.backend().setMailer([this](const QString& to, const QString& link) {
            mails.append({ to, link });
        });
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &launcher, "open");
        app.resize(400, 800);
    }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    // The two staff types beside the doctor: each lands on the search page and has
    // "PATIENTS" in the drawer, which lists every patient of the world.
    void staffOfEachTypeSignsIn_data()
    {
        QTest::addColumn<QString>("userType");
        QTest::newRow("manager") << QStringLiteral("Manager");
        QTest::newRow("administrator") << QStringLiteral("Administrator");
    }
    void staffOfEachTypeSignsIn()
    {
        QFETCH(QString, userType);
        QVERIFY(app.signIn(userType));
        QCOMPARE(signedInEmail(), app.account(userType).email);
        QVERIFY(app.waitForTop(QStringLiteral("SearchRoute")));
        app.server().clearRequests();
        QVERIFY(app.chooseInDrawer(QStringLiteral("drawer.patient")));
        QVERIFY(app.waitForRoute(QStringLiteral("PatientsRouter")));
        // A patient of the second doctor, whom the first does not see.
        const sample::json::object* theirs = app.world().find("patients", 104);
        QVERIFY(theirs);
        QVERIFY(app.waitForText(
            sample::textOf(*theirs, "last_name") + u' ' + sample::textOf(*theirs, "first_name")));
        QVERIFY(!app.server().requestsTo(QStringLiteral("/api/v1/patients/")).isEmpty());
        app.shot(QStringLiteral("sign_in_%1_patients_400").arg(userType.toLower()));
        QVERIFY(app.signOut());
        QCOMPARE(app.errorsShown(), QStringList());
    }

    // The back end's refusal in a dialog without "Resend Email"; its "Close" closes it and
    // the page stays signed out.
    void aWrongPasswordIsRefused()
    {
        QVERIFY(fillIn(app.account(QStringLiteral("Doctor")).email, QStringLiteral("wrong-one")));
        QVERIFY(app.click(QStringLiteral("loginButton")));
        QCOMPARE(answerShown(), QStringLiteral("Unable to log in with provided credentials.\n"));
        QVERIFY(!app.shown(QStringLiteral("resendButton")));
        app.shot(QStringLiteral("sign_in_refused_400"));
        QVERIFY(app.clickText(QStringLiteral("Close")));
        QVERIFY(app.waitForGone(QStringLiteral("resendMessage")));
        QCOMPARE(app.topRoute(), QStringLiteral("SignInRoute"));
        QCOMPARE(signedInEmail(), QString());
        QCOMPARE(app.server().requestsTo(QStringLiteral("/api/v1/auth/login/")).size(), 1);
    }

    // Enter in the e-mail field moves to the password; Enter there sends the form.
    void enterInThePasswordFieldSubmits()
    {
        const sample::SampleSignIn doctor = accountOf(QStringLiteral("osei@corvantis.example"));
        QVERIFY(!doctor.email.isEmpty());
        QVERIFY(onTheSignInPage());
        QVERIFY(app.typeInto(QStringLiteral("passwordField"), QString()));
        QVERIFY(app.typeInto(QStringLiteral("emailField"), doctor.email));
        app.key(Qt::Key_Return);
        QQuickItem* password = app.shown(QStringLiteral("passwordField"));
        QTRY_VERIFY_WITH_TIMEOUT(password->property("field").value<QQuickItem*>()->hasActiveFocus(),
            AppSession::patience);
        for (const QChar c : doctor.password)
            QTest::sendKeyEvent(
                QTest::Click, app.window(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        app.server().clearRequests();
        app.key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(signedInEmail(), doctor.email, AppSession::patience);
        QVERIFY(app.waitForTop(QStringLiteral("SearchRoute")));
        QCOMPARE(app.server().requestsTo(QStringLiteral("/api/v1/auth/login/")).size(), 1);
        QVERIFY(app.signOut());
    }

    // "Resend Email" mails the confirmation link again and says so; the dialog closes.
    void anUnconfirmedAccountHasItsMailSentAgain()
    {
        const sample::SampleSignIn unconfirmed
            = accountOf(QStringLiteral("unconfirmed@corvantis.example"));
        const std::optional<QString> key = app.backend().confirmationKeyOf(unconfirmed.email);
        QVERIFY(key);
        QVERIFY(fillIn(unconfirmed.email, unconfirmed.password));
        QVERIFY(app.click(QStringLiteral("loginButton")));
        QCOMPARE(answerShown(), QStringLiteral("E-mail is not verified.\n"));
        QVERIFY(app.waitForText(QStringLiteral("Resend Email")));
        app.shot(QStringLiteral("sign_in_unconfirmed_400"));
        QVERIFY(mailLinksTo(unconfirmed.email).isEmpty());
        QVERIFY(app.clickText(QStringLiteral("Resend Email")));
        QVERIFY(app.waitForText(QStringLiteral("\nEmail confirmation sent")));
        QTRY_COMPARE_WITH_TIMEOUT(mailLinksTo(unconfirmed.email),
            QStringList { sample::SampleBackend::confirmationLink(*key) }, AppSession::patience);
        const QList<RecordedRequest> resends = app.server().requestsTo(
            QStringLiteral("/api/v1/auth/registration/resend-verification-email/"));
        QCOMPARE(resends.size(), 1);
        QCOMPARE(resends.first().json().as_object().at("email").as_string(),
            unconfirmed.email.toStdString());
        // The first dialog has gone; the second offers no resend.
        QVERIFY(app.waitForGone(QStringLiteral("resendButton")));
        QVERIFY(app.click(QStringLiteral("closeButton")));
        QVERIFY(app.waitForGone(QStringLiteral("resendMessage")));
        QCOMPARE(signedInEmail(), QString());
        QCOMPARE(app.topRoute(), QStringLiteral("SignInRoute"));
    }

    // "Forgot your password?": "Back to login" returns and sends nothing; an address that is
    // none asks again and sends nothing; a real one is sent, answered, and its answer's "OK"
    // returns to sign-in.
    void aResetIsAskedFor()
    {
        const QString email = app.account(QStringLiteral("Administrator")).email;
        const QString path = QStringLiteral("/api/v1/auth/password/reset/");
        QVERIFY(onTheSignInPage());
        app.server().clearRequests();
        QVERIFY(app.clickText(QStringLiteral("Forgot your password?")));
        QVERIFY(app.waitForTop(QStringLiteral("ForgotPasswordRoute")));
        QVERIFY(app.clickText(QStringLiteral("Back to login")));
        QVERIFY(app.waitForTop(QStringLiteral("SignInRoute")));

        QVERIFY(app.clickText(QStringLiteral("Forgot your password?")));
        QVERIFY(app.waitForTop(QStringLiteral("ForgotPasswordRoute")));
        QVERIFY(app.waitForText(
            QStringLiteral("Enter your email and a reset link will be sent to you.")));
        QVERIFY(app.typeInto(QStringLiteral("emailField"), QStringLiteral("not an address")));
        QVERIFY(app.clickText(QStringLiteral("RESET PASSWORD")));
        QCOMPARE(formMessage(), QStringLiteral("You must provide a valid email address."));
        QVERIFY(closeTheFormMessage());
        QVERIFY(app.server().requestsTo(path).isEmpty());

        QVERIFY(app.typeInto(QStringLiteral("emailField"), email));
        QVERIFY(app.clickText(QStringLiteral("RESET PASSWORD")));
        QCOMPARE(formMessage(), QStringLiteral("Password reset e-mail has been sent."));
        app.shot(QStringLiteral("forgot_password_sent_400"));
        QVERIFY(closeTheFormMessage());
        QVERIFY(app.waitForTop(QStringLiteral("SignInRoute")));
        QCOMPARE(app.server().requestsTo(path).size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(mailLinksTo(email).size(), 1, AppSession::patience);
    }

    // The mailed link opens the new password's form; "Back to login" leaves it untouched;
    // opened again, mismatching passwords are refused, matching ones saved, and only the new
    // password signs in.
    void theResetLinkSetsANewPassword()
    {
        const sample::SampleSignIn admin = app.account(QStringLiteral("Administrator"));
        QVERIFY2(!mailLinksTo(admin.email).isEmpty(), "no reset was asked for (aResetIsAskedFor)");
        const QString link = mailLinksTo(admin.email).last();
        const QString confirm = QStringLiteral("/api/v1/auth/password/reset/confirm/");
        app.server().clearRequests();
        QVERIFY(DesktopDeepLinkSource::handOver(asLinkOfTheApplication(link)));
        QVERIFY(app.waitForTop(QStringLiteral("ForgotPasswordConfirmationRoute")));
        QVERIFY(app.waitForText(QStringLiteral("Reset your password?")));
        QVERIFY(app.clickText(QStringLiteral("Back to login")));
        QVERIFY(app.waitForTop(QStringLiteral("SignInRoute")));
        QVERIFY(app.server().requestsTo(confirm).isEmpty());

        QVERIFY(DesktopDeepLinkSource::handOver(asLinkOfTheApplication(link)));
        QVERIFY(app.waitForTop(QStringLiteral("ForgotPasswordConfirmationRoute")));
        const QString fresh = QStringLiteral("Fresh-admin-2");
        QVERIFY(app.typeInto(QStringLiteral("passwordField"), fresh));
        QVERIFY(
            app.typeInto(QStringLiteral("repeatPasswordField"), QStringLiteral("Fresh-admin-3")));
        QVERIFY(app.clickText(QStringLiteral("UPDATE PASSWORD")));
        QCOMPARE(formMessage(),
            QStringLiteral("Please make sure 'Password' and 'Confirm Password' fields match!"));
        QVERIFY(closeTheFormMessage());
        QVERIFY(app.server().requestsTo(confirm).isEmpty());
        QVERIFY(app.typeInto(QStringLiteral("repeatPasswordField"), fresh));
        QVERIFY(app.clickText(QStringLiteral("UPDATE PASSWORD")));
        QCOMPARE(formMessage(), QStringLiteral("Password successfully changed"));
        app.shot(QStringLiteral("reset_password_changed_400"));
        QVERIFY(closeTheFormMessage());
        QVERIFY(app.waitForTop(QStringLiteral("SignInRoute")));
        QCOMPARE(app.server().requestsTo(confirm).size(), 1);

        QVERIFY(fillIn(admin.email, admin.password));
        QVERIFY(app.click(QStringLiteral("loginButton")));
        QCOMPARE(answerShown(), QStringLiteral("Unable to log in with provided credentials.\n"));
        QVERIFY(app.click(QStringLiteral("closeButton")));
        QVERIFY(app.waitForGone(QStringLiteral("resendMessage")));
        QVERIFY(app.signIn(sample::SampleSignIn { .email = admin.email, .password = fresh }));
        QVERIFY(app.signOut());
    }

    // "Sign in" on the form goes back; the form sent with the consent box ticked makes the
    // account, mails its link and tells where it went, over the sign-in page.
    void anAccountIsCreated()
    {
        QVERIFY(onTheSignInPage());
        QVERIFY(app.clickText(QStringLiteral("Create an Account")));
        QVERIFY(app.waitForTop(QStringLiteral("CreateAccountRoute")));
        QVERIFY(app.clickText(QStringLiteral("Sign in")));
        QVERIFY(app.waitForTop(QStringLiteral("SignInRoute")));

        QVERIFY(app.clickText(QStringLiteral("Create an Account")));
        QVERIFY(app.waitForTop(QStringLiteral("CreateAccountRoute")));
        const QString email = QStringLiteral("nia.okafor@corvantis.example");
        QVERIFY(app.typeInto(QStringLiteral("firstNameField"), QStringLiteral("Nia")));
        QVERIFY(app.typeInto(QStringLiteral("lastNameField"), QStringLiteral("Okafor")));
        QVERIFY(app.typeInto(QStringLiteral("emailField"), email));
        QVERIFY(app.typeInto(QStringLiteral("passwordField"), QStringLiteral("Long-enough-1")));
        QVERIFY(
            app.typeInto(QStringLiteral("repeatPasswordField"), QStringLiteral("Long-enough-1")));
        // Without the consent, nothing is sent.
        const QString path = QStringLiteral("/api/v1/auth/registration/");
        app.server().clearRequests();
        QVERIFY(app.clickText(QStringLiteral("CREATE ACCOUNT")));
        QVERIFY(!formMessage().isEmpty());
        QVERIFY(closeTheFormMessage());
        QVERIFY(app.server().requestsTo(path).isEmpty());

        QVERIFY(app.click(QStringLiteral("consentBox")));
        app.shot(QStringLiteral("create_account_filled_400"));
        QVERIFY(app.clickText(QStringLiteral("CREATE ACCOUNT")));
        QVERIFY(app.waitForShown(QStringLiteral("sentMessage")));
        QVERIFY(app.shown(QStringLiteral("sentMessage"))
                    ->property("text")
                    .toString()
                    .startsWith(QStringLiteral("We just sent an email to ") + email));
        QVERIFY(app.waitForTop(QStringLiteral("SignInRoute")));
        app.shot(QStringLiteral("create_account_sent_400"));
        QCOMPARE(app.server().requestsTo(path).size(), 1);
        QVERIFY(app.server()
                    .requestsTo(path)
                    .first()
                    .json()
                    .as_object()
                    .at("agreed_to_terms")
                    .as_bool());
        const sample::json::object* made = app.world().accountByEmail(email);
        QVERIFY(made);
        QCOMPARE(sample::textOf(*made, "first_name"), QStringLiteral("Nia"));
        QVERIFY(!made->at("confirmed").as_bool());
        QTRY_COMPARE_WITH_TIMEOUT(mailLinksTo(email).size(), 1, AppSession::patience);
        QVERIFY(app.click(QStringLiteral("okButton")));
        QVERIFY(app.waitForGone(QStringLiteral("sentMessage")));
    }

    // Each link is handed to the system's browser, not opened inside.
    void theConsentLinksOpenOutside()
    {
        QVERIFY(onTheSignInPage());
        QVERIFY(app.clickText(QStringLiteral("Create an Account")));
        QVERIFY(app.waitForTop(QStringLiteral("CreateAccountRoute")));
        launcher.opened.clear();
        QVERIFY(app.click(QStringLiteral("termsLink")));
        QTRY_COMPARE_WITH_TIMEOUT(
            launcher.opened, QList<QUrl> { QUrl(appSettings().links.terms) }, AppSession::patience);
        QVERIFY(app.click(QStringLiteral("privacyLink")));
        QTRY_COMPARE_WITH_TIMEOUT(launcher.opened,
            (QList<QUrl> { QUrl(appSettings().links.terms), QUrl(appSettings().links.privacy) }),
            AppSession::patience);
        QVERIFY(launcher.opened.first().isValid() && launcher.opened.last().isValid());
        QCOMPARE(app.topRoute(), QStringLiteral("CreateAccountRoute"));
        QVERIFY(app.clickText(QStringLiteral("Sign in")));
        QVERIFY(app.waitForTop(QStringLiteral("SignInRoute")));
    }

    // The confirmation link of another account while the doctor is signed in: kept, the
    // doctor stays signed in and the other account is confirmed.
    void aConfirmationLinkMayKeepTheSignIn()
    {
        const QString email = QStringLiteral("unconfirmed@corvantis.example");
        const std::optional<QString> key = app.backend().confirmationKeyOf(email);
        QVERIFY(key);
        app.resize(700, 800);
        QVERIFY(app.signIn(QStringLiteral("Doctor")));
        const QString doctor = signedInEmail();
        QVERIFY(DesktopDeepLinkSource::handOver(
            asLinkOfTheApplication(sample::SampleBackend::confirmationLink(*key))));
        QVERIFY(app.waitForShown(QStringLiteral("replaceSignInMessage")));
        QCOMPARE(app.shown(QStringLiteral("replaceSignInMessage"))->property("text").toString(),
            QStringLiteral("The e-mail address %1 has been confirmed. You are signed in as %2. "
                           "Sign in as %1 instead?")
                .arg(email, doctor));
        app.shot(QStringLiteral("confirmation_link_keep_700"));
        QVERIFY(app.click(QStringLiteral("keepSignInButton")));
        QVERIFY(app.waitForGone(QStringLiteral("replaceSignInMessage")));
        QTest::qWait(200); // no sign-in is on its way
        QCOMPARE(signedInEmail(), doctor);
        QCOMPARE(app.topChain().first(), QStringLiteral("AuthorizedRoute"));
        QVERIFY(app.world().accountByEmail(email)->at("confirmed").as_bool());
        QVERIFY(app.signOut());
        app.resize(400, 800);
        QCOMPARE(app.errorsShown(), QStringList());
    }

    // "Continue as Guest" opens the search page, where a guest finds things without an
    // account; its bar has a back button in place of the drawer, which returns to sign-in.
    void aGuestGoesOnAndComesBack()
    {
        QVERIFY(onTheSignInPage());
        app.server().clearRequests();
        QVERIFY(app.clickText(QStringLiteral("Continue as Guest")));
        QVERIFY(app.waitForTop(QStringLiteral("SearchRoute")));
        QCOMPARE(signedInEmail(), QString());
        QVERIFY(app.typeInto(QStringLiteral("globalSearchField"), QStringLiteral("syndrome")));
        app.key(Qt::Key_Return);
        QVERIFY(app.click(QStringLiteral("globalSearchField")));
        QVERIFY(app.waitForShown(QStringLiteral("searchModeChips")));
        QVERIFY(app.clickText(QStringLiteral("Diseases")));
        const sample::json::object* disease = app.world().find("diseases", 2);
        QVERIFY(disease && sample::textOf(*disease, "name").contains(u"syndrome"));
        QVERIFY(app.waitForText(sample::textOf(*disease, "name")));
        app.shot(QStringLiteral("guest_search_400"));
        for (const RecordedRequest& request : app.server().requests())
            QVERIFY2(!request.hasHeader("Authorization"), qPrintable(request.path));
        QQuickItem* leading = app.shown(QStringLiteral("leadingButton"));
        QObject* bar = leading ? leading->parent() : nullptr;
        while (bar && !bar->property("leading").isValid())
            bar = bar->parent();
        QVERIFY(bar);
        QCOMPARE(bar->property("leading").toString(), QStringLiteral("back"));
        QVERIFY(app.click(leading));
        QVERIFY(app.waitForTop(QStringLiteral("SignInRoute")));
        QCOMPARE(app.errorsShown(), QStringList());
    }

    // The offscreen platform has no on-screen keyboard to see; what puts it away shows: the
    // field gives up its focus on a tap outside it, and keeps it (and what was typed) on a tap
    // inside it.
    void aTapOutsideTheFieldPutsTheKeyboardAway()
    {
        QVERIFY(onTheSignInPage());
        QVERIFY(app.typeInto(QStringLiteral("emailField"), QStringLiteral("someone@")));
        QQuickItem* field
            = app.shown(QStringLiteral("emailField"))->property("field").value<QQuickItem*>();
        QVERIFY(field && field->hasActiveFocus());
        QVERIFY(app.click(field));
        QTest::qWait(100);
        QVERIFY(field->hasActiveFocus());
        const QPointF beside = field->mapToScene(QPointF(-10, field->height() / 2));
        QVERIFY(beside.x() > 0);
        QTest::mouseClick(app.window(), Qt::LeftButton, {}, beside.toPoint());
        QTRY_VERIFY_WITH_TIMEOUT(!field->hasActiveFocus(), AppSession::patience);
        QCOMPARE(field->property("text").toString(), QStringLiteral("someone@"));
        QCOMPARE(app.topRoute(), QStringLiteral("SignInRoute"));
    }

    // Nine taps do nothing; the tenth opens the choice. A pick only moves it; "Apply" sets
    // the environment's origin. (Last: the application then talks to that origin.)
    void tenTapsOnTheLogoChooseTheEnvironment()
    {
        QVERIFY(onTheSignInPage());
        HttpClient& http = *AppContainer::locator().get<HttpClient>();
        const QString before = http.baseUrl();
        for (int tap = 0; tap < 9; ++tap)
            QVERIFY(app.click(QStringLiteral("logoTaps")));
        QTest::qWait(100);
        QVERIFY(!app.shownWithText(QStringLiteral("Change environment")));
        QVERIFY(app.click(QStringLiteral("logoTaps")));
        QVERIFY(app.waitForText(QStringLiteral("Change environment")));
        QVERIFY(app.waitForShown(QStringLiteral("applyButton")));
        app.shot(QStringLiteral("environment_dialog_400"));
        QVERIFY(app.clickText(QStringLiteral("Demo")));
        QVERIFY(app.waitForText(QStringLiteral("Switched to Demo environment")));
        QCOMPARE(http.baseUrl(), before);
        QVERIFY(app.click(QStringLiteral("applyButton")));
        QVERIFY(app.waitForGone(QStringLiteral("applyButton")));
        QTRY_COMPARE_WITH_TIMEOUT(
            http.baseUrl(), appSettings().apiOrigins.demo, AppSession::patience);
        http.setBaseUrl(app.server().baseUrl());
        QCOMPARE(app.errorsShown(), QStringList());
    }
};

ZQV_APP_SESSION_MAIN(SignInClickThroughTest)

#include "sign_in_click_through_test.moc"
