/*
 * Drives the sign-in form and the e-mail confirmation against a loopback server that plays the
 * sample world. Sign-in runs from typed fields through validation to a login request, and its
 * result reaches the auth bloc, which holds the signed-in user. Confirmation starts from a deep
 * link: the key in it is sent to the back end, and the answer signs the user in, after a question
 * if somebody else is signed in. The harness is built first in each test, because the blocs take
 * plain pointers into it.
 */
#include "../world_accounts.h"
#include "core/blocs/deep_link/deep_link_bloc.h"
#include "core/blocs/holder_ptr.h"
#include "core/network/http_client.h"
#include "features/auth/applications/blocs/auth/auth_bloc.h"
#include "features/auth/applications/blocs/email_confirm/email_confirm_bloc.h"
#include "features/auth/applications/blocs/sign_in/sign_in_bloc.h"
#include "features/auth/data/api/auth_client.h"
#include "support/accounts_harness.h"
#include "support/await_task.h"
#include "support/close_and_drain.h"
#include "support/test_main.h"

#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

// False while nobody is signed in. The address is compared exactly, including letter case, which
// one of the confirmation tests depends on.
bool signedInAs(const AuthBloc& bloc, const QString& email)
{
    const auto* state = std::get_if<AuthAuthenticated>(&bloc.state());
    return state && state->user.email == email;
}

// A submit stopped by validation never enters submissionInProgress, so the condition already holds
// then and rows without a request can use this too.
void settle(const HolderPtr<SignInBloc>& bloc)
{
    spinUntil([&] { return bloc->state().status != FormStatus::submissionInProgress; });
}

/// The harness on the world, with the world's clinician and its account that is not
/// confirmed yet.
struct WorldHarness : AccountsHarness {
    // The base class is constructed before the members, so the world exists when these two are
    // read from it.
    const sample::SampleSignIn clinician = world.account(QStringLiteral("Doctor"));
    const UnconfirmedAccount unconfirmed = unconfirmedAccount(world);
};

// Stands in for the sign-in screen: it owns the bloc and collects the messages from the states it
// emits.
struct SignIn {
    // The listener captures this, so the object must stay where it was built. The member order
    // matters too: messages is declared before subscription, so the list exists before the first
    // state can arrive and outlives the subscription.
    explicit SignIn(AccountsHarness& h)
        : bloc(own(new SignInBloc(h.authBloc.get(), h.client)))
        , subscription(bloc->listen([this](const SignInState& s) {
            // Each emitted state that carries a message adds an entry, even if the message is an
            // old one. A message that is not reset may therefore be collected twice.
            if (s.resultMessage)
                messages << *s.resultMessage;
        }))
    {
    }
    void type(const QString& email, const QString& password)
    {
        bloc->add(SignInEmailChange { email });
        bloc->add(SignInPasswordChange { password });
    }
    HolderPtr<SignInBloc> bloc;
    QStringList messages; ///< every result message the screen would have shown
    Subscription subscription;
};

} // namespace

class SignInAndConfirmationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rightPasswordSignsIn()
    {
        WorldHarness h;
        QVERIFY(h.ok());
        SignIn form(h);
        form.type(h.clinician.email, h.clinician.password);
        // This form validates on each edit, so it is valid as soon as both fields are typed,
        // before a submit.
        QCOMPARE(form.bloc->state().status, FormStatus::valid);
        form.bloc->add(SignInSubmit {});
        form.bloc->add(SignInSubmit {}); // dropped while the first runs
        settle(form.bloc);
        QCOMPARE(form.bloc->state().status, FormStatus::submissionSuccess);
        // The form's success and the auth bloc's new state are separate steps, so the second one
        // is waited for on its own.
        spinUntil([&] { return signedInAs(*h.authBloc, h.clinician.email); });
        const auto sent = h.server.requestsTo("/api/v1/auth/login/");
        QCOMPARE(sent.size(), 1);
        // The exact body shows that the credentials are sent as typed, with the e-mail first.
        QCOMPARE(sent.first().body,
            QByteArray(R"({"email":")") + h.clinician.email.toUtf8() + R"(","password":")"
                + h.clinician.password.toUtf8() + "\"}");
        QVERIFY(form.messages.isEmpty());
        // The text form of the state must not reveal the password, even after a successful submit.
        QVERIFY(!textOf(form.bloc->state()).contains(h.clinician.password));
    }

    void formMessages_data()
    {
        // "clinician" and "unconfirmed": the world's account and its password.
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        // Empty text alone does not tell whether a field was touched, and the answer depends on
        // it: an untouched password asks for the required fields, an emptied one gives no message.
        QTest::addColumn<QStringList>("typed"); // which fields are edited
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("untouched")
            << ""
            << "" << QStringList {} << QStringList { "Please provide all required fields." };
        QTest::newRow("password untouched")
            << "a@b.example"
            << "" << QStringList { "email" }
            << QStringList { "Please provide all required fields." };
        QTest::newRow("bad address") << "a@b"
                                     << "x" << QStringList { "email", "password" }
                                     << QStringList { "Please enter valid email" };
        QTest::newRow("emptied password")
            << "a@b.example"
            << "" << QStringList { "email", "password" } << QStringList {};
        QTest::newRow("wrong password")
            << "clinician"
            << "nope" << QStringList { "email", "password" }
            << QStringList { "Unable to log in with provided credentials.\n" };
        QTest::newRow("not confirmed") << "unconfirmed"
                                       << "unconfirmed" << QStringList { "email", "password" }
                                       << QStringList { "E-mail is not verified.\n" };
    }
    void formMessages()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, messages);
        WorldHarness h;
        QVERIFY(h.ok());
        // QFETCH makes local copies, so the placeholder words can be replaced here by the world's
        // real credentials. The table cannot hold them, as the world is built later, in the test
        // body.
        if (email == u"clinician")
            email = h.clinician.email;
        if (email == u"unconfirmed")
            email = h.unconfirmed.signIn.email;
        if (password == u"unconfirmed")
            password = h.unconfirmed.signIn.password;
        SignIn form(h);
        if (typed.contains("email"))
            form.bloc->add(SignInEmailChange { email });
        if (typed.contains("password")) {
            // A first letter is typed and then replaced, so that the empty password of one row is
            // a real change from "x" to "".
            form.bloc->add(SignInPasswordChange { QStringLiteral("x") });
            form.bloc->add(SignInPasswordChange { password });
        }
        form.bloc->add(SignInSubmit {});
        // The first four rows end at validation without a request; the last two wait here for the
        // server's refusal.
        settle(form.bloc);
        QCOMPARE(form.messages, messages);
        QVERIFY(!std::holds_alternative<AuthAuthenticated>(h.authBloc->state()));
        QVERIFY(h.errors.shown.isEmpty()); // the form shows them, not the error dialog
        // The screen clears each message as soon as it has shown it.
        form.bloc->add(SignInResetResultMessage {});
        QVERIFY(!form.bloc->state().resultMessage);
    }

    void twoMessagesUnderTwoKeysComeOnePerLine()
    {
        WorldHarness h;
        QVERIFY(h.ok());
        h.server.on("POST", "/api/v1/auth/login/",
            FixtureResponse::json(
                R"({"password":["Too short."],"email":["Unknown.","Really."]})", 400));
        SignIn form(h);
        form.type(h.clinician.email, QStringLiteral("x"));
        form.bloc->add(SignInSubmit {});
        settle(form.bloc);
        QCOMPARE(form.bloc->state().status, FormStatus::submissionFailure);
        // The messages follow the order of the keys in the body, password before email, and not
        // the alphabet. The two texts under one key get a line each.
        QCOMPARE(form.messages, QStringList { "Too short.\nUnknown.\nReally.\n" });
    }

    void unreadableSuccessEndsTheSubmission_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("no tokens") << QByteArray(R"({"detail":"ok"})");
        QTest::newRow("not json") << QByteArray("<html></html>");
    }
    void unreadableSuccessEndsTheSubmission()
    {
        QFETCH(QByteArray, answer);
        WorldHarness h;
        QVERIFY(h.ok());
        h.server.on("POST", "/api/v1/auth/login/", FixtureResponse::json(answer));
        SignIn form(h);
        form.type(h.clinician.email, h.clinician.password);
        form.bloc->add(SignInSubmit {});
        settle(form.bloc);
        QCOMPARE(form.bloc->state().status, FormStatus::submissionFailure);
        // The wording is left open: it is enough that the user sees one message and that it is not
        // empty.
        QCOMPARE(form.messages.size(), 1);
        QVERIFY(!form.messages.first().isEmpty());
        QVERIFY(!std::holds_alternative<AuthAuthenticated>(h.authBloc->state()));
    }

    void noAnswerShowsAnEmptyMessage()
    {
        WorldHarness h;
        QVERIFY(h.ok());
        // Port 1 on loopback is expected to refuse the connection, so the login fails without an
        // HTTP answer.
        h.http->setBaseUrl(QStringLiteral("http://127.0.0.1:1"));
        SignIn form(h);
        form.type(h.clinician.email, h.clinician.password);
        form.bloc->add(SignInSubmit {});
        settle(form.bloc);
        QCOMPARE(form.bloc->state().status, FormStatus::submissionFailure);
        // One message that is empty, which is not the same as no message: an empty list would fail
        // here.
        QCOMPARE(form.messages, QStringList { QString() });
    }

    void resendConfirmationUsesTheTypedAddress()
    {
        WorldHarness h;
        QVERIFY(h.ok());
        SignIn form(h);
        form.type(QStringLiteral("someone@corvantis.example"), QStringLiteral("x"));
        form.bloc->add(SignInResendVerifiactionEmail {});
        // A resend leaves the form status alone, so settle would not wait for it; the message is
        // the sign that it has ended.
        spinUntil([&] { return !form.messages.isEmpty(); });
        QCOMPARE(form.messages, QStringList { "success" });
        QCOMPARE(h.server.requestsTo("/api/v1/auth/registration/resend-verification-email/")
                     .first()
                     .body,
            QByteArray(R"({"email":"someone@corvantis.example"})"));
        QCOMPARE(form.bloc->state().status, FormStatus::valid); // not changed by the resend

        // A failed resend shows nothing.
        h.server.on("POST", "/api/v1/auth/registration/resend-verification-email/",
            FixtureResponse::json(R"({"email":["No."]})", 400));
        // Without the reset the old "success" would still be in the state, and a later state could
        // add it to the list again.
        form.bloc->add(SignInResetResultMessage {});
        form.bloc->add(SignInResendVerifiactionEmail {});
        // A refused resend shows nothing to wait for, so the arrival of the second request at the
        // server is used instead.
        spinUntil([&] {
            return h.server.requestsTo("/api/v1/auth/registration/resend-verification-email/")
                       .size()
                == 2;
        });
        // The refusal is waited for: a request still on its way when the test ends would
        // leave its handler suspended for ever.
        closeAndDrain(form.bloc);
        QCOMPARE(form.messages, QStringList { "success" });
        QVERIFY(h.errors.shown.isEmpty());
    }

    // --- e-mail confirmation

    void linkThatOpenedTheApplicationSignsIn()
    {
        WorldHarness h;
        QVERIFY(h.ok());
        h.links.opening = sample::SampleBackend::confirmationLink(h.unconfirmed.key);
        // Made before the deep link bloc starts, so the link reaches it as a state change. The
        // test with a signed-in user covers the other order.
        auto confirm = own(new EmailConfirmBloc(h.authBloc.get(), h.client, h.deepLinkBloc.get()));
        QCOMPARE(textOf(confirm->state()), QStringLiteral("EmailConfirmState.initial()"));
        h.deepLinkBloc->add(DeepLinkStarted {});
        // Confirmed while the stored sign-in is still being restored: the sign-in waits.
        const QString verify = "/api/v1/auth/registration/verify-email/" + h.unconfirmed.key + u'/';
        // The request reaching the server does not mean that its answer has been handled, hence
        // the extra rounds below.
        spinUntil([&] { return !h.server.requestsTo(verify).isEmpty(); });
        // Twenty rounds give a premature sign-in time to happen; a single round might end before
        // the answer is read.
        for (int round = 0; round < 20; ++round)
            QCoreApplication::processEvents();
        // Still the initial state: the confirmed account must not sign in before it is known
        // whether a stored user exists.
        QVERIFY(std::holds_alternative<AuthInitial>(h.authBloc->state()));
        h.authBloc->add(AuthCheckAuthRequested {}); // nobody was stored
        spinUntil([&] { return signedInAs(*h.authBloc, h.unconfirmed.signIn.email); });
        QCOMPARE(textOf(confirm->state()), QStringLiteral("EmailConfirmState.confirmed()"));
        // Once handled, the link is cleared from the deep link bloc. This is also what lets the
        // same link count as a new one below.
        QVERIFY(std::holds_alternative<DeepLinkInitial>(h.deepLinkBloc->state()));
        // The same link again is sent to the back end again.
        h.links.send(sample::SampleBackend::confirmationLink(h.unconfirmed.key));
        spinUntil([&] { return h.server.requestsTo(verify).size() == 2; });
        // The query has to go with the key on the repeated request as well.
        QCOMPARE(h.server.requests().last().rawQuery, QByteArray("login=true"));
        closeAndDrain(confirm); // its answer handled, as the first one
    }

    // Another user is signed in: the confirmed account replaces them only when the user
    // says so.
    void confirmationWhileSignedInAsksFirst_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("switch") << true;
        QTest::newRow("stay") << false;
    }

    void confirmationWhileSignedInAsksFirst()
    {
        QFETCH(bool, replace);
        WorldHarness h;
        QVERIFY(h.ok());
        // Signing in comes first, so that the confirmed account meets a user who is already there.
        h.signIn(h.clinician.email, h.clinician.password);
        h.links.opening = sample::SampleBackend::confirmationLink(h.unconfirmed.key);
        h.deepLinkBloc->add(DeepLinkStarted {});
        // The link must be pending before the confirm bloc exists, so that the bloc has to find it
        // in the current state and cannot learn of it from a change.
        spinUntil([&] {
            return std::holds_alternative<EmailConfirmationRequested>(h.deepLinkBloc->state());
        });
        auto confirm = own(new EmailConfirmBloc(h.authBloc.get(), h.client, h.deepLinkBloc.get()));
        spinUntil(
            [&] { return std::holds_alternative<EmailConfirmReplacementAsked>(confirm->state()); });
        QCOMPARE(textOf(confirm->state()),
            QStringLiteral("EmailConfirmState.signInReplacementAsked(email: %1, currentEmail: %2)")
                .arg(h.unconfirmed.signIn.email, h.clinician.email));
        // While the question is open, the current user stays signed in.
        QVERIFY(signedInAs(*h.authBloc, h.clinician.email));
        // Confirmed from the state found at construction: the link is left pending.
        QVERIFY(std::holds_alternative<EmailConfirmationRequested>(h.deepLinkBloc->state()));

        confirm->add(EmailConfirmReplacementAnswered { replace });
        // Both answers end in the confirmed state, since the address is confirmed either way. The
        // answer decides just who is signed in.
        spinUntil([&] { return std::holds_alternative<EmailConfirmed>(confirm->state()); });
        const QString expected = replace ? h.unconfirmed.signIn.email : h.clinician.email;
        // For "stay" this holds from the start, so the rounds further down are what would reveal a
        // late switch.
        spinUntil([&] { return signedInAs(*h.authBloc, expected); });
        // A second answer has nothing left to decide.
        confirm->add(EmailConfirmReplacementAnswered { true });
        for (int round = 0; round < 20; ++round)
            QCoreApplication::processEvents();
        QVERIFY(signedInAs(*h.authBloc, expected));
        QVERIFY(h.errors.shown.isEmpty());
    }

    void confirmationOfTheSignedInUserAsksNothing()
    {
        WorldHarness h;
        QVERIFY(h.ok());
        auto confirm = own(new EmailConfirmBloc(h.authBloc.get(), h.client, h.deepLinkBloc.get()));
        h.signIn(h.clinician.email, h.clinician.password);
        // The link confirms the signed-in user's own address (written in other letter case).
        AuthResult same = awaitTask(h.client->login(h.clinician.email, h.clinician.password));
        // Upper case makes the new answer visible: signedInAs compares exactly, so the wait below
        // ends only when the auth bloc has taken this result, while the confirm bloc must still
        // see the same person and not ask.
        same.user.email = same.user.email.toUpper();
        // The clinician's address is confirmed already and has no key in the world: this
        // link and its answer are the case's own.
        h.server.on("GET", "/api/v1/auth/registration/verify-email/clinician-key/",
            FixtureResponse::json(toJsonText(same)));
        h.links.send(sample::SampleBackend::confirmationLink(QStringLiteral("clinician-key")));
        spinUntil([&] { return signedInAs(*h.authBloc, same.user.email); });
        QCOMPARE(textOf(confirm->state()), QStringLiteral("EmailConfirmState.confirmed()"));
    }

    void rejectedKeyShowsTheBackEndsMessage()
    {
        WorldHarness h;
        QVERIFY(h.ok());
        auto confirm = own(new EmailConfirmBloc(h.authBloc.get(), h.client, h.deepLinkBloc.get()));
        h.links.send(sample::SampleBackend::confirmationLink(QStringLiteral("no-such-key")));
        // A refused key does not change the confirm bloc's state, so the wait watches the error
        // dialog's list. The sign-in tests expect the opposite, as that form shows its own
        // messages.
        spinUntil([&] { return !h.errors.shown.isEmpty(); });
        QCOMPARE(h.errors.shown.first().messages, QStringList { "Not found." });
        // Back at the start and not stuck halfway, with nobody signed in.
        QCOMPARE(textOf(confirm->state()), QStringLiteral("EmailConfirmState.initial()"));
        QVERIFY(!std::holds_alternative<AuthAuthenticated>(h.authBloc->state()));
    }
};

ZQV_GUILESS_TEST_MAIN(SignInAndConfirmationTest)
#include "sign_in_and_confirmation_test.moc"
