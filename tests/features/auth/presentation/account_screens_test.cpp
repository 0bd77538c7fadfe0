// The account screens clicked through offscreen against the sample world.
#include "../world_accounts.h"
#include "core/blocs/deep_link/deep_link_bloc.h"
#include "core/blocs/environment/environment_bloc.h"
#include "core/blocs/holder_ptr.h"
#include "core/services/translations.h"
#include "features/auth/applications/blocs/auth/auth_bloc.h"
#include "features/auth/applications/blocs/email_confirm/email_confirm_bloc.h"
#include "features/auth/data/api/auth_client.h"
#include "router/app_router.h"
#include "router/app_routes.h"
#include "support/accounts_harness.h"
#include "support/all_routes.h"
#include "support/await_task.h"
#include "support/scene_capture.h"
#include "support/screen_driver.h"
#include "support/test_main.h"
#include "support/test_paths.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

/// What the scenes read of the harness (QML singleton `Harness`).
class HarnessFace : public QObject {
    Q_OBJECT
    Q_PROPERTY(zqv::BlocBase* environmentBloc MEMBER environmentBloc CONSTANT)
    Q_PROPERTY(zqv::BlocBase* deepLinkBloc MEMBER deepLinkBloc CONSTANT)
    Q_PROPERTY(zqv::StackRouter* router MEMBER router CONSTANT)
    Q_PROPERTY(zqv::BlocBase* emailConfirmBloc MEMBER emailConfirmBloc CONSTANT)
public:
    // All four are borrowed and filled in once, before the scene gets the object. As CONSTANT
    // properties they have no change signal, so bindings would not notice a later assignment. The
    // router and the confirmation bloc stay null in tests that do not set them.
    BlocBase* environmentBloc = nullptr;
    BlocBase* deepLinkBloc = nullptr;
    StackRouter* router = nullptr;
    BlocBase* emailConfirmBloc = nullptr;
};

// The singleton is registered once with a callback that captures nothing, so it finds the harness
// of the running test through these three variables. They must be set before a scene is created
// that reads them.
AccountsHarness* current = nullptr;
// Set just by emailSentOutlivesTheForm, which needs whole pages instead of a single screen.
AppRouter* currentRouter = nullptr;
// Set just by confirmationLinkAsksBeforeSwitching.
BlocBase* currentEmailConfirmBloc = nullptr;

// Wraps a screen in the providers it may look up, environment outside and deep links inside. The
// properties are raw QML placed within the braces of the screen, with semicolons between them, as
// in router: Harness.router.
QByteArray scene(const QByteArray& screen, const QByteArray& properties = {})
{
    return "import QtQuick\nimport Zqv\nimport AccountsTest\n"
           "BlocProvider { bloc: Harness.environmentBloc\n"
           "  BlocProvider { anchors.fill: parent; bloc: Harness.deepLinkBloc\n"
           "    "
        + screen + " { objectName: \"screen\"; anchors.fill: parent; " + properties + " } } }\n";
}

/// The application's router in place of a single screen.
QByteArray routedScene()
{
    // The router is read through the singleton, so currentRouter has to be set before this scene
    // is loaded.
    return scene("RouterView", "router: Harness.router");
}

// False both when nobody is signed in and when it is somebody else.
bool signedInAs(const AuthBloc& bloc, const QString& email)
{
    const auto* state = std::get_if<AuthAuthenticated>(&bloc.state());
    return state && state->user.email == email;
}

} // namespace

// Each test loads a scene, types and clicks as a user would, then checks the shown texts, the
// state of the blocs and the requests the server recorded. Sign-in and other calls finish later
// than the click that starts them, so results are waited for with spinUntil or waitForShown before
// they are checked.
class AccountScreensTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AccountsHarness> h;
    // Fetched again in init for every test, as are the unconfirmed account's data, because each
    // harness has its own world and a test may change passwords in it.
    sample::SampleSignIn clinician;
    UnconfirmedAccount unconfirmed;

    // Loads one screen at a height of 800. Load errors are left for the caller to check with ok(),
    // since QVERIFY can end just the function it stands in. Tests without a router or confirmation
    // bloc use this short way.
    std::unique_ptr<SceneCapture> show(
        const QByteArray& screen, int width = 400, const QByteArray& properties = {})
    {
        auto capture = std::make_unique<SceneCapture>(scene(screen, properties), QSize(width, 800));
        return capture;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Tries the default place first and falls back to the source tree, as the checks compare
        // English texts from the translations.
        if (!Translations::instance().load())
            Translations::instance().load(
                QStringLiteral("en"), sourceDir() + QStringLiteral("/assets/translations"));
        // One face per engine (every scene has its own), over the harness of the test.
        qmlRegisterSingletonType<HarnessFace>(
            "AccountsTest", 1, 0, "Harness", [](QQmlEngine*, QJSEngine*) {
                // Created without a parent or a delete: the QML engine takes ownership of the
                // object that the callback returns.
                auto* face = new HarnessFace;
                // These are plain pointers into the harness, so a scene must be gone before its
                // harness is. The tests keep their capture as a local, which is destroyed before
                // cleanup runs.
                face->environmentBloc = current->environmentBloc.get();
                face->deepLinkBloc = current->deepLinkBloc.get();
                face->router = currentRouter;
                face->emailConfirmBloc = currentEmailConfirmBloc;
                return face;
            });
    }
    void init()
    {
        h = std::make_unique<AccountsHarness>();
        QVERIFY(h->ok());
        // From here on new scenes see this harness. It has to happen before the first show() of
        // the test.
        current = h.get();
        clinician = h->world.account(QStringLiteral("Doctor"));
        unconfirmed = unconfirmedAccount(h->world);
    }
    void cleanup()
    {
        // Cleared first, so that the variable never points to a destroyed harness.
        current = nullptr;
        h.reset();
    }

    // The second column is the base of the picture's file name: "sign_in" at width 400 is saved as
    // sign_in_400.
    void screensAtTwoWidths_data()
    {
        QTest::addColumn<QByteArray>("screen");
        QTest::addColumn<QString>("name");
        QTest::newRow("sign-in") << QByteArray("SignInScreen") << "sign_in";
        QTest::newRow("account creation") << QByteArray("CreateAccountScreen") << "create_account";
        QTest::newRow("reset request") << QByteArray("ForgotPasswordScreen") << "forgot_password";
        QTest::newRow("reset confirmation")
            << QByteArray("ForgotPasswordConfirmationScreen") << "forgot_password_confirmation";
        QTest::newRow("splash") << QByteArray("SplashScreen") << "splash";
    }
    void screensAtTwoWidths()
    {
        QFETCH(QByteArray, screen);
        QFETCH(QString, name);
        // A narrow and a wide window, so that both layouts are loaded. The check asks for a load
        // without errors and a picture that is not empty; pixels are not compared.
        for (const int width : { 400, 1200 }) {
            auto capture = show(screen, width);
            QVERIFY2(capture->ok(), qPrintable(capture->errors()));
            // The scene gets time to come to rest before it is captured.
            settle();
            const QImage image = capture->shot(QStringLiteral("%1_%2").arg(name).arg(width));
            QCOMPARE(image.width() > 0, true);
        }
    }

    // The consent's two links come after the form's fields and its box in the Tab order,
    // each showing the focus ring when reached.
    void consentLinksReachedByTab()
    {
        for (const int width : { 400, 1200 }) {
            auto capture = show("CreateAccountScreen", width);
            QVERIFY2(capture->ok(), qPrintable(capture->errors()));
            settle();
            QQuickWindow& w = capture->window();
            // Gives the Tab walk a defined start in the scene. The focus is not reset between the
            // two links, so the second walk goes on from the first link.
            capture->root()->forceActiveFocus(Qt::TabFocusReason);
            for (const char* name : { "termsLink", "privacyLink" }) {
                QQuickItem* link = findShown(w, QString::fromLatin1(name));
                QVERIFY2(link, name);
                // The limit ends the walk if a link is not in the Tab order at all; the next check
                // then names that link.
                for (int i = 0; i < 30 && !link->hasActiveFocus(); ++i)
                    QTest::keyClick(&w, Qt::Key_Tab);
                QVERIFY2(link->hasActiveFocus(), name);
                auto* ring = link->findChild<QQuickItem*>(QStringLiteral("focusRing"));
                QVERIFY2(ring && ring->isVisible(), name);
                capture->shot(QStringLiteral("create_account_%1_focused_%2").arg(name).arg(width));
            }
        }
    }

    void rightPasswordSignsIn()
    {
        auto capture = show("SignInScreen");
        QVERIFY2(capture->ok(), qPrintable(capture->errors()));
        QQuickWindow& w = capture->window();
        type(w, capture->find("emailField"), clinician.email);
        type(w, capture->find("passwordField"), clinician.password);
        click(w, findShown(w, "loginButton"));
        // The click just starts the sign-in. The answer has to travel through the server and the
        // bloc before the state changes.
        spinUntil([&] { return signedInAs(*h->authBloc, clinician.email); });
        QVERIFY(!findShown(w, "resendMessage"));
    }

    void wrongPasswordShowsTheBackEndsMessage()
    {
        auto capture = show("SignInScreen");
        QVERIFY2(capture->ok(), qPrintable(capture->errors()));
        QQuickWindow& w = capture->window();
        type(w, capture->find("emailField"), clinician.email);
        type(w, capture->find("passwordField"), QStringLiteral("wrong"));
        click(w, findShown(w, "loginButton"));
        // The line break at the end is part of the shown text.
        QCOMPARE(textOfItem(waitForShown(w, "resendMessage")),
            QStringLiteral("Unable to log in with provided credentials.\n"));
        // A wrong password must not offer the mail again; that is kept for unverified addresses,
        // as unconfirmedAddressOffersTheResend shows.
        QVERIFY(!findShown(w, "resendButton"));
        capture->shot(QStringLiteral("sign_in_refused_400"));
        click(w, findShown(w, "closeButton"));
        spinUntil([&] { return !findShown(w, "resendMessage"); });
        QVERIFY(!std::holds_alternative<AuthAuthenticated>(h->authBloc->state()));
    }

    void untouchedSignInAsksForTheFields()
    {
        auto capture = show("SignInScreen");
        QVERIFY2(capture->ok(), qPrintable(capture->errors()));
        QQuickWindow& w = capture->window();
        click(w, findShown(w, "loginButton"));
        QCOMPARE(textOfItem(waitForShown(w, "resendMessage")),
            QStringLiteral("Please provide all required fields."));
        // The empty form is refused by the app itself, so the server must not have seen a login
        // request.
        QVERIFY(h->server.requestsTo("/api/v1/auth/login/").isEmpty());
    }

    void unconfirmedAddressOffersTheResend()
    {
        auto capture = show("SignInScreen");
        QVERIFY2(capture->ok(), qPrintable(capture->errors()));
        QQuickWindow& w = capture->window();
        type(w, capture->find("emailField"), unconfirmed.signIn.email);
        type(w, capture->find("passwordField"), unconfirmed.signIn.password);
        click(w, findShown(w, "loginButton"));
        QCOMPARE(textOfItem(waitForShown(w, "resendMessage")),
            QStringLiteral("E-mail is not verified.\n"));
        click(w, waitForShown(w, "resendButton"));
        // The message item is already on screen and just changes its text, so waiting for the item
        // would return too early. The new text has its line break in front, the old one at the
        // end.
        spinUntil([&] {
            return textOfItem(findShown(w, "resendMessage")) == u"\nEmail confirmation sent";
        });
        QVERIFY(!findShown(w, "resendButton"));
        // The address for the new mail is taken from the sign-in form; the user is not asked for
        // it again.
        QCOMPARE(h->server.requestsTo("/api/v1/auth/registration/resend-verification-email/")
                     .first()
                     .body,
            QByteArray(R"({"email":")") + unconfirmed.signIn.email.toUtf8() + "\"}");
    }

    void tenTapsOnTheLogoChooseTheEnvironment()
    {
        auto capture = show("SignInScreen");
        QVERIFY2(capture->ok(), qPrintable(capture->errors()));
        QQuickWindow& w = capture->window();
        QQuickItem* logo = findShown(w, "logoTaps");
        // Nine taps must do nothing; the tenth, made below, opens the dialog.
        for (int tap = 0; tap < 9; ++tap)
            click(w, logo);
        QVERIFY(!findShown(w, "applyButton"));
        click(w, logo);
        QVERIFY(waitForShown(w, "applyButton"));
        capture->shot(QStringLiteral("sign_in_environment_dialog_400"));
        // The change is sent to the bloc directly and not through the dialog's button. What is
        // tested is that the sign-in screen announces a switch, whoever caused it.
        h->environmentBloc->send(QStringLiteral("environmentChange"), { { "env", "demo" } });
        settle();
        QCOMPARE(textOfItem(waitForShown(w, "snackBarText")),
            QStringLiteral("Switched to Demo environment"));
    }

    void accountCreationShowsWhereTheMailWent()
    {
        auto capture = show("CreateAccountScreen");
        QVERIFY2(capture->ok(), qPrintable(capture->errors()));
        QQuickWindow& w = capture->window();
        click(w, findShown(w, "createAccountButton"));
        QCOMPARE(textOfItem(waitForShown(w, "formMessage")),
            QStringLiteral("Please provide all required fields."));
        click(w, findShown(w, "okButton"));
        // The message has to be gone before the form is filled in, so that the next clicks reach
        // the form and the later wait cannot see the old message.
        spinUntil([&] { return !findShown(w, "formMessage"); });

        type(w, capture->find("firstNameField"), QStringLiteral("Nia"));
        type(w, capture->find("lastNameField"), QStringLiteral("Okafor"));
        type(w, capture->find("emailField"), QStringLiteral("nia@corvantis.example"));
        type(w, capture->find("passwordField"), QStringLiteral("Long-enough-1"));
        type(w, capture->find("repeatPasswordField"), QStringLiteral("Long-enough-1"));
        click(w, findShown(w, "consentBox"));
        click(w, findShown(w, "createAccountButton"));
        // Just the start is compared: "We just sent an email to " has 25 characters and the
        // address 21, together 46.
        QCOMPARE(textOfItem(waitForShown(w, "sentMessage")).left(46),
            QStringLiteral("We just sent an email to nia@corvantis.example"));
        capture->shot(QStringLiteral("create_account_sent_400"));
        // One request in all, so the first click on the empty form sent nothing.
        QCOMPARE(h->server.requestsTo("/api/v1/auth/registration/").size(), 1);
        // The model's default is false; true shows that the click on the consent box reached the
        // request.
        QVERIFY(h->server.requestsTo("/api/v1/auth/registration/")
                    .first()
                    .json()
                    .as_object()
                    .at("agreed_to_terms")
                    .as_bool());
    }

    // The form leaves for sign-in as soon as the account is made; "Email sent" stays over
    // the sign-in page after the form's page has gone.
    void emailSentOutlivesTheForm()
    {
        // Declared before the capture so that it outlives the scene, which holds a pointer to it.
        AppRouter router;
        currentRouter = &router;
        // The signed-out area has a router of its own inside the main one. Its first page is the
        // sign-in, and the form is pushed on top, so closing the form leads back to sign-in.
        router.mainRouter()->setStack({ NonAuthorizedRoute() });
        StackRouter* signedOut = router.mainRouter()->pages().first()->childRouter();
        QVERIFY(signedOut);
        signedOut->push(CreateAccountRoute());
        auto capture = std::make_unique<SceneCapture>(routedScene(), QSize(400, 800));
        QVERIFY2(capture->ok(), qPrintable(capture->errors()));
        QQuickWindow& w = capture->window();
        // The pushed page may still be moving, and clicks aimed at a moving field could miss it.
        waitForTransitions(w);

        type(w, waitForShown(w, "firstNameField"), QStringLiteral("Nia"));
        type(w, findShown(w, "lastNameField"), QStringLiteral("Okafor"));
        type(w, findShown(w, "emailField"), QStringLiteral("nia@corvantis.example"));
        type(w, findShown(w, "passwordField"), QStringLiteral("Long-enough-1"));
        type(w, findShown(w, "repeatPasswordField"), QStringLiteral("Long-enough-1"));
        click(w, findShown(w, "consentBox"));
        // A QPointer becomes null when its item is destroyed, which makes this field a witness for
        // the life of the whole form page.
        const QPointer<QQuickItem> form = findShown(w, "repeatPasswordField");
        click(w, findShown(w, "createAccountButton"));
        QVERIFY(waitForShown(w, "sentMessage"));
        // By the time the message shows, the form has left the stack and the sign-in page is the
        // last one there.
        QCOMPARE(signedOut->pages().size(), 1);
        QCOMPARE(signedOut->pages().first()->name(), QStringLiteral("SignInRoute"));

        // Leaving the stack does not destroy the page at once. Objects released with deleteLater
        // wait for a DeferredDelete event, which ordinary event processing at this level may hold
        // back, so these events are sent explicitly.
        spinUntil([&] {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return form.isNull(); // the form's page is gone
        });
        // Looked up again after the form's page is destroyed: a message that belonged to that page
        // would be gone too.
        QCOMPARE(textOfItem(findShown(w, "sentMessage")).left(46),
            QStringLiteral("We just sent an email to nia@corvantis.example"));
        click(w, findShown(w, "okButton"));
        spinUntil([&] { return !findShown(w, "sentMessage"); });
        // The scene goes first, then the pointer is cleared, so that no later scene picks up a
        // router that ends with this function.
        capture.reset();
        currentRouter = nullptr;
    }

    // A confirmation link for another account while the clinician is signed in: the window
    // asks, and only "Switch account" signs the confirmed account in.
    void confirmationLinkAsksBeforeSwitching_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("switched"); // signed in as the confirmed account after it
        QTest::newRow("switch") << "replaceSignInButton" << true;
        QTest::newRow("stay") << "keepSignInButton" << false;
    }

    void confirmationLinkAsksBeforeSwitching()
    {
        QFETCH(QString, button);
        QFETCH(bool, switched);
        // Somebody has to be signed in before the link arrives, or there would be nothing to ask
        // about.
        h->signIn(clinician.email, clinician.password);
        const auto confirm
            = own(new EmailConfirmBloc(h->authBloc.get(), h->client, h->deepLinkBloc.get()));
        // Must be set before the capture below, whose scene binds the dialog to it. The capture is
        // declared after the bloc and is therefore destroyed before it.
        currentEmailConfirmBloc = confirm.get();
        SceneCapture capture("import QtQuick\nimport Zqv\nimport AccountsTest\n"
                             "Item { ReplaceSignInDialog { bloc: Harness.emailConfirmBloc } }",
            QSize(400, 800));
        QVERIFY2(capture.ok(), qPrintable(capture.errors()));
        QQuickWindow& w = capture.window();
        QVERIFY(!findShown(w, "replaceSignInMessage"));

        h->links.send(sample::SampleBackend::confirmationLink(unconfirmed.key));
        // %1, the confirmed address, occurs twice in the text and %2, the current one, once.
        // Passing both to a single arg() replaces them in one pass, so a percent sign in an
        // address is not taken for a placeholder.
        QCOMPARE(textOfItem(waitForShown(w, "replaceSignInMessage")),
            QStringLiteral("The e-mail address %1 has been confirmed. You are signed in as %2. "
                           "Sign in as %1 instead?")
                .arg(unconfirmed.signIn.email, clinician.email));
        // While the question is open the clinician must stay signed in; the confirmation alone
        // switches nothing.
        QVERIFY(signedInAs(*h->authBloc, clinician.email));
        capture.shot(QStringLiteral("replace_sign_in_400"));
        click(w, findShown(w, button));
        spinUntil([&] { return !findShown(w, "replaceSignInMessage"); });
        // For "switch" this waits for the new sign-in to come through. For "stay" the clinician is
        // still signed in, so it ends at once.
        spinUntil([&] {
            return signedInAs(*h->authBloc, switched ? unconfirmed.signIn.email : clinician.email);
        });
        currentEmailConfirmBloc = nullptr;
    }

    // "RESET PASSWORD" or Enter in the one field: the same request, the same messages.
    void resetRequestShowsTheAnswer_data()
    {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("button") << false;
        QTest::newRow("Enter") << true;
    }
    void resetRequestShowsTheAnswer()
    {
        QFETCH(bool, byEnter);
        auto capture = show("ForgotPasswordScreen");
        QVERIFY2(capture->ok(), qPrintable(capture->errors()));
        QQuickWindow& w = capture->window();
        // Both ways of sending sit in one function, so every later step is the same for the two
        // rows.
        const auto submit = [&] {
            if (byEnter) {
                // The click gives the field the keyboard focus, without which the Return key would
                // not reach it.
                click(w, findShown(w, "emailField"));
                QTest::keyClick(&w, Qt::Key_Return);
            } else {
                click(w, findShown(w, "resetButton"));
            }
        };
        submit();
        QCOMPARE(textOfItem(waitForShown(w, "formMessage")),
            QStringLiteral("You must provide a valid email address."));
        click(w, findShown(w, "okButton"));
        spinUntil([&] { return !findShown(w, "formMessage"); });
        // The empty address was refused before any request was made, which is also why exactly one
        // is expected at the end.
        QVERIFY(h->server.requestsTo("/api/v1/auth/password/reset/").isEmpty());

        type(w, capture->find("emailField"), clinician.email);
        submit();
        QCOMPARE(textOfItem(waitForShown(w, "formMessage")),
            QStringLiteral("Password reset e-mail has been sent."));
        QCOMPARE(h->server.requestsTo("/api/v1/auth/password/reset/").size(), 1);
    }

    void resetLinkSetsTheNewPassword()
    {
        const Mailbox mailbox(h->world);
        // The reset is requested through the client, not the screen, because this test needs just
        // the mailed link.
        awaitTask(h->client->forgotPassword(clinician.email));
        const MailedResetLink link = mailbox.resetLinkTo(clinician.email);
        h->links.send(sample::SampleBackend::resetLink(link.uid, link.token));
        // The link is handled later than it is sent, so the state is awaited before std::get reads
        // it; std::get would throw on any other state.
        spinUntil([&] {
            return std::holds_alternative<ForgotPasswordRequested>(h->deepLinkBloc->state());
        });
        // A copy, since the bloc moves on to another state before the test ends.
        const auto pending = std::get<ForgotPasswordRequested>(h->deepLinkBloc->state());

        // Token and uid are placed in QML string literals without escaping, so they must not
        // contain quotes or backslashes.
        auto capture = show("ForgotPasswordConfirmationScreen", 400,
            "token: \"" + pending.token.toUtf8() + "\"; uid: \"" + pending.uid.toUtf8() + "\"");
        QVERIFY2(capture->ok(), qPrintable(capture->errors()));
        QQuickWindow& w = capture->window();
        // The second field is left empty on purpose, which makes the two passwords differ.
        type(w, capture->find("passwordField"), QStringLiteral("Brand-new-2"));
        click(w, findShown(w, "updateButton"));
        QCOMPARE(textOfItem(waitForShown(w, "formMessage")),
            QStringLiteral("Please make sure 'Password' and 'Confirm Password' fields match!"));
        click(w, findShown(w, "okButton"));
        spinUntil([&] { return !findShown(w, "formMessage"); });

        type(w, capture->find("repeatPasswordField"), QStringLiteral("Brand-new-2"));
        click(w, findShown(w, "updateButton"));
        QCOMPARE(textOfItem(waitForShown(w, "formMessage")),
            QStringLiteral("Password successfully changed"));
        click(w, findShown(w, "okButton"));
        // Closing the success message also ends the pending reset: the deep-link state returns to
        // its initial value, so the same link is not offered again.
        spinUntil(
            [&] { return std::holds_alternative<DeepLinkInitial>(h->deepLinkBloc->state()); });
        // Asks the world itself, so the new password is known to be stored and not just reported
        // as changed.
        QCOMPARE(passwordOf(h->world, clinician.email), QStringLiteral("Brand-new-2"));
    }
};

ZQV_TEST_MAIN(AccountScreensTest)
#include "account_screens_test.moc"
