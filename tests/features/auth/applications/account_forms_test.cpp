/*
 * Tests the blocs behind three forms: asking for a password reset, creating an account, and
 * setting a new password from a mailed link. Events change a bloc's state, and a submit goes
 * through AuthClient and HttpClient to a back end on the loopback interface. The tests compare the
 * resulting status and messages with the requests the server recorded; some replace an endpoint's
 * answer or hold it back. init() builds the world, the mailbox and the client anew for each test
 * and data row, so a password changed in one does not reach the next.
 */
#include "../world_accounts.h"
#include "core/errors/error_handler.h"
#include "core/errors/error_services.h"
#include "core/network/http_client.h"
#include "features/auth/applications/blocs/create_account/create_account_bloc.h"
#include "features/auth/applications/blocs/forgot_password/forgot_password_bloc.h"
#include "features/auth/applications/blocs/forgot_password_confirm/forgot_password_confirm_bloc.h"
#include "features/auth/data/api/auth_client.h"
#include "support/await_task.h"
#include "support/close_and_drain.h"
#include "support/loopback_world.h"
#include "support/recording_error_handler.h"
#include "support/test_main.h"

#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

using zqv::test::RecordingErrorHandler;

/// Every state a holder emits, in order.
template <class Holder> struct Recorder {
    // The listener captures this, so a Recorder must stay where it was built for as long as it
    // listens.
    explicit Recorder(const HolderPtr<Holder>& holder)
        : subscription(holder->listen([this](const auto& s) { states.append(s); }))
    {
    }
    // Declared before the subscription: the list exists before the first state can arrive and is
    // destroyed only after the subscription has gone.
    QList<typename Holder::StateType> states;
    Subscription subscription;
};

// Returns at once when no submission is running, so it does not show that a submit was accepted;
// the callers compare the status afterwards. It relies on the submit event setting
// submissionInProgress before add() returns.
template <class Holder> void waitWhileSubmitting(const HolderPtr<Holder>& holder)
{
    spinUntil([&] { return holder->state().status != FormStatus::submissionInProgress; });
}

} // namespace

class AccountFormsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<LoopbackWorld> world;
    // Points into world and is valid only between init() and cleanup().
    FixtureServer* server = nullptr;
    std::unique_ptr<Mailbox> mailbox;
    std::unique_ptr<HttpClient> http;
    // Shared with the blocs, each of which is built with this pointer.
    std::shared_ptr<AuthClient> client;
    // Receives the failures that would open the error dialog. Messages meant for the form itself
    // must not turn up here.
    RecordingErrorHandler errors;

    // Looked up in the running world, so it can be called only after init() has built it.
    QString clinician() const { return world->account(QStringLiteral("Doctor")).email; }

private Q_SLOTS:
    void init()
    {
        // The order matters: the server must be running before its address is taken, and the
        // client is built on the HttpClient, to which it gets a plain pointer.
        world = std::make_unique<LoopbackWorld>();
        QVERIFY(world->start());
        server = &world->server;
        mailbox = std::make_unique<Mailbox>(*world);
        http = std::make_unique<HttpClient>();
        http->setBaseUrl(server->baseUrl());
        client = std::make_shared<AuthClientImpl>(http.get());
        errors.shown.clear();
        provideFailureServices({ &errors, nullptr });
    }
    void cleanup()
    {
        provideFailureServices({});
        // Taken down in the reverse order of init(): the client before the HttpClient it points
        // to, the mailbox before the world it reads.
        client.reset();
        http.reset();
        mailbox.reset();
        world.reset();
    }

    // --- password reset request

    void resetRequestShowsTheBackEndsDetail()
    {
        auto bloc = own(new ForgotPasswordBloc(client));
        bloc->add(ForgotPasswordSubmit {}); // untouched: nothing is sent
        bloc->add(ForgotPasswordEmailChange { clinician() });
        // The edit itself validates here, unlike in the account creation form, which needs an
        // event of its own for that.
        QCOMPARE(bloc->state().status, FormStatus::valid);
        bloc->add(ForgotPasswordSubmit {});
        // Compared without waiting: the state has changed by the time add() returns, and this is
        // also what makes the next submit a second one.
        QCOMPARE(bloc->state().status, FormStatus::submissionInProgress);
        bloc->add(ForgotPasswordSubmit {}); // dropped while one runs
        waitWhileSubmitting(bloc);
        QCOMPARE(bloc->state().status, FormStatus::submissionSuccess);
        // The substitute text keeps a missing message apart from an empty one.
        QCOMPARE(bloc->state().resultMessage.value_or(QStringLiteral("<none>")),
            QStringLiteral("Password reset e-mail has been sent."));
        const auto sent = server->requestsTo("/api/v1/auth/password/reset/");
        // Three submits were added, but only the one on a valid and idle form reached the server.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().body, QByteArray(R"({"email":")") + clinician().toUtf8() + "\"}");
        // The answer alone would not prove that a mail was written; a token in the mailed link
        // does.
        QVERIFY(!mailbox->resetLinkTo(clinician()).token.isEmpty());
        closeAndDrain(bloc);
    }

    void resetRequestAnswers_data()
    {
        // The outcome is a FormStatus carried as an int. An invalid QVariant as message means that
        // the state must hold no message at all, which is not the same as an empty one.
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QVariant>("message");
        QTest::addColumn<int>("errorDialogs");
        const auto success = int(FormStatus::submissionSuccess);
        const auto failure = int(FormStatus::submissionFailure);
        QTest::newRow("detail") << QByteArray(R"({"detail":"Sent."})") << 200 << success
                                << QVariant("Sent.") << 0;
        // A missing detail and a null one are both accepted: the request succeeds and there is
        // just nothing to show.
        QTest::newRow("no detail")
            << QByteArray(R"({"ok":true})") << 200 << success << QVariant() << 0;
        QTest::newRow("null detail")
            << QByteArray(R"({"detail":null})") << 200 << success << QVariant() << 0;
        // Successes that are not the expected JSON end the submission as a failure.
        QTest::newRow("number detail")
            << QByteArray(R"({"detail":5})") << 200 << failure << QVariant() << 1;
        QTest::newRow("not json") << QByteArray("<html>ok</html>") << 200 << failure << QVariant()
                                  << 1;
        QTest::newRow("json array")
            << QByteArray(R"(["Sent."])") << 200 << failure << QVariant() << 1;
        // A refusal goes to the error dialog here and leaves no message in the state, whereas a
        // refused account creation shows its messages in the form.
        QTest::newRow("refused") << QByteArray(R"({"email":["Enter a valid email address."]})")
                                 << 400 << failure << QVariant() << 1;
    }
    void resetRequestAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(int, outcome);
        QFETCH(QVariant, message);
        QFETCH(int, errorDialogs);
        // Takes the place of the world's own answer for this path, so the address used below needs
        // no account.
        server->on("POST", "/api/v1/auth/password/reset/", FixtureResponse::json(answer, status));
        auto bloc = own(new ForgotPasswordBloc(client));
        bloc->add(ForgotPasswordEmailChange { QStringLiteral("a@b.example") });
        bloc->add(ForgotPasswordSubmit {});
        waitWhileSubmitting(bloc);
        QCOMPARE(int(bloc->state().status), outcome);
        QCOMPARE(bloc->state().resultMessage.has_value(), message.isValid());
        if (message.isValid())
            QCOMPARE(*bloc->state().resultMessage, message.toString());
        // Counted before the second submit, which in the failing rows fails again.
        QCOMPARE(errors.shown.size(), errorDialogs);
        // After either outcome the form may be sent again.
        bloc->add(ForgotPasswordSubmit {});
        waitWhileSubmitting(bloc);
        QCOMPARE(server->requestsTo("/api/v1/auth/password/reset/").size(), 2);
        closeAndDrain(bloc);
    }

    // --- account creation

    void accountCreationMessages_data()
    {
        // An empty list leaves the form untouched; any other must have all five entries, since the
        // test reads them by index.
        QTest::addColumn<QStringList>("fields"); // email, password, repeat, first, last
        QTest::addColumn<bool>("consent");
        QTest::addColumn<QString>("message");
        const QString required = QStringLiteral("Please provide all required fields.");
        const QString match
            = QStringLiteral(R"(Please make sure "Password" and "Repeat Password" fields match)");
        const QString terms
            = QStringLiteral("Please agree to the Terms and Conditions to continue.");
        // The rows fix the order of the checks: required fields first, then equal passwords, then
        // consent. Only the first fault found is reported, and an empty message means that the
        // form is sent.
        QTest::newRow("untouched") << QStringList() << false << required;
        // An address that is not well formed counts as a missing field: "a@b" gets the same
        // message as an untouched form.
        QTest::newRow("bad address")
            << QStringList { "a@b", "pw", "pw", "A", "B" } << true << required;
        // "pw" and an empty repeat differ as well, but the missing field is reported first.
        QTest::newRow("empty repeat")
            << QStringList { "a@b.example", "pw", "", "A", "B" } << true << required;
        // Two faults at once: the message is about the passwords, not about the consent that is
        // missing too.
        QTest::newRow("passwords differ before consent")
            << QStringList { "a@b.example", "pw1", "pw2", "A", "B" } << false << match;
        QTest::newRow("no consent")
            << QStringList { "a@b.example", "pw", "pw", "A", "B" } << false << terms;
        // A single space is enough for a name, as the text is not trimmed before the check.
        QTest::newRow("blank names count")
            << QStringList { "a@b.example", "pw", "pw", " ", " " } << true << QString();
    }
    void accountCreationMessages()
    {
        QFETCH(QStringList, fields);
        QFETCH(bool, consent);
        QFETCH(QString, message);
        auto bloc = own(new CreateAccountBloc(client));
        if (!fields.isEmpty()) {
            bloc->add(CreateAccountEmailChange { fields[0] });
            bloc->add(CreateAccountPasswordChange { fields[1] });
            bloc->add(CreateAccountRepeatPasswordChange { fields[2] });
            bloc->add(CreateAccountFirstNameChanged { fields[3] });
            bloc->add(CreateAccountLastNameChanged { fields[4] });
        }
        QCOMPARE(bloc->state().status, FormStatus::pure); // edits do not validate
        // The event carries no value and flips the consent, so it is added only for the rows that
        // need it on.
        if (consent)
            bloc->add(CreateAccountConfirmPrivacyChanged {});
        Recorder recorder(bloc);
        // Validation sets the status that the submit depends on; the submit that follows sends
        // nothing when the form is invalid.
        bloc->add(CreateAccountValidate {});
        bloc->add(CreateAccountSubmit {});
        if (message.isEmpty()) {
            // For the valid row only the start of the submission is checked. How the back end
            // answers is left to other tests.
            QCOMPARE(bloc->state().status, FormStatus::submissionInProgress);
            waitWhileSubmitting(bloc);
        } else {
            QCOMPARE(bloc->state().status, FormStatus::invalid);
            QCOMPARE(bloc->state().errorMessage.value_or(QStringLiteral("<none>")), message);
            QVERIFY(server->requestsTo("/api/v1/auth/registration/").isEmpty());
            // The message goes away on request, without a further edit or validation.
            bloc->add(CreateAccountResetMessage {});
            QVERIFY(!bloc->state().errorMessage);
        }
        closeAndDrain(bloc);
    }

    void accountCreationSendsTheFormAsTyped()
    {
        auto bloc = own(new CreateAccountBloc(client));
        // The spaces around the name and the capitals in the address must reach the server
        // unchanged.
        bloc->add(CreateAccountFirstNameChanged { QStringLiteral(" Nia ") });
        bloc->add(CreateAccountLastNameChanged { QStringLiteral("Okafor") });
        bloc->add(CreateAccountEmailChange { QStringLiteral("Nia@Example.org") });
        bloc->add(CreateAccountPasswordChange { QStringLiteral("Long-enough-1") });
        bloc->add(CreateAccountRepeatPasswordChange { QStringLiteral("Long-enough-1") });
        bloc->add(CreateAccountConfirmPrivacyChanged {});
        bloc->add(CreateAccountConfirmPrivacyChanged {});
        QVERIFY(!bloc->state().confirmPrivacy); // twice is off again
        // The third flip leaves the consent on, which the validation below needs.
        bloc->add(CreateAccountConfirmPrivacyChanged {});
        // The keyboard's submit on a form never validated does nothing.
        bloc->add(CreateAccountSubmit {});
        QCOMPARE(bloc->state().status, FormStatus::pure);
        bloc->add(CreateAccountValidate {});
        bloc->add(CreateAccountSubmit {});
        waitWhileSubmitting(bloc);
        QCOMPARE(bloc->state().status, FormStatus::submissionSuccess);
        QCOMPARE(bloc->state().resultMessage.value_or(QStringLiteral("<none>")),
            QStringLiteral("success"));
        const auto sent = server->requestsTo("/api/v1/auth/registration/");
        QCOMPARE(sent.size(), 1);
        // Compared byte by byte, so the order of the keys counts as well as their values. The
        // locale comes from no event of this test; the application adds it.
        QCOMPARE(sent.first().body,
            QByteArray(R"({"agreed_to_terms":true,"email":"Nia@Example.org","first_name":" Nia ",)"
                       R"("last_name":"Okafor","locale":"US","password1":"Long-enough-1",)"
                       R"("password2":"Long-enough-1"})"));
        QVERIFY(errors.shown.isEmpty());
        // Passwords never show in a text form of the state or of an event.
        QVERIFY(!textOf(bloc->state()).contains(u"Long-enough-1"));
        QVERIFY(!textOf(
            CreateAccountEvent(CreateAccountPasswordChange { QStringLiteral("Long-enough-1") }))
                     .contains(u"Long-enough-1"));
        closeAndDrain(bloc);
    }

    // The holder builds its state after the answer from the state it has then, not from the
    // one the submission started with: an edit typed while the request ran stays.
    void editTypedDuringTheRequestStays()
    {
        // Keeps the reply back, so that the test decides when the request ends.
        std::optional<FixtureReply> held;
        server->onDeferred("POST", "/api/v1/auth/registration/",
            [&](const RecordedRequest&, FixtureReply reply) { held.emplace(std::move(reply)); });
        auto bloc = own(new CreateAccountBloc(client));
        bloc->add(CreateAccountFirstNameChanged { QStringLiteral("Nia") });
        bloc->add(CreateAccountLastNameChanged { QStringLiteral("Okafor") });
        bloc->add(CreateAccountEmailChange { QStringLiteral("nia@example.org") });
        bloc->add(CreateAccountPasswordChange { QStringLiteral("Long-enough-1") });
        bloc->add(CreateAccountRepeatPasswordChange { QStringLiteral("Long-enough-1") });
        bloc->add(CreateAccountConfirmPrivacyChanged {});
        bloc->add(CreateAccountValidate {});
        bloc->add(CreateAccountSubmit {});
        // The request must have arrived before the edit is made; only then does the edit fall
        // between sending and answer.
        spinUntil([&] { return held.has_value(); });
        bloc->add(CreateAccountFirstNameChanged { QStringLiteral("Nia Ada") });
        held->send(FixtureResponse::json(R"({"detail":"Verification e-mail sent."})", 201));
        // The edit must not end the submission: if it changed the status, this wait would return
        // early and the check for success would fail.
        waitWhileSubmitting(bloc);
        QCOMPARE(bloc->state().status, FormStatus::submissionSuccess);
        QCOMPARE(bloc->state().firstName.value, QStringLiteral("Nia Ada"));
        closeAndDrain(bloc);
    }

    void refusedAccountCreationShowsTheFieldMessages_data()
    {
        // Qt Test calls the data function before init() has built the world, so the clinician's
        // address cannot be looked up here. The empty text leaves that to the test itself.
        QTest::addColumn<QString>("email"); // empty: the clinician's, which is taken
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        // Two fields are refused, and their messages are joined in one text, the address before
        // the password, each ending in a line break.
        QTest::newRow("taken and short")
            << QString() << "short"
            << "A user is already registered with this e-mail address.\n"
               "This password is too short. It must contain at least 8 characters.\n";
        QTest::newRow("one message")
            << "new@corvantis.example"
            << "short"
            << "This password is too short. It must contain at least 8 characters.\n";
    }
    void refusedAccountCreationShowsTheFieldMessages()
    {
        QFETCH(QString, email);
        if (email.isEmpty())
            email = clinician();
        QFETCH(QString, password);
        QFETCH(QString, message);
        auto bloc = own(new CreateAccountBloc(client));
        bloc->add(CreateAccountFirstNameChanged { QStringLiteral("A") });
        bloc->add(CreateAccountLastNameChanged { QStringLiteral("B") });
        bloc->add(CreateAccountEmailChange { email });
        bloc->add(CreateAccountPasswordChange { password });
        // The same password goes into both fields, so the form's own check passes and the refusal
        // can come only from the back end.
        bloc->add(CreateAccountRepeatPasswordChange { password });
        bloc->add(CreateAccountConfirmPrivacyChanged {});
        bloc->add(CreateAccountValidate {});
        bloc->add(CreateAccountSubmit {});
        waitWhileSubmitting(bloc);
        QCOMPARE(bloc->state().status, FormStatus::submissionFailure);
        // The back end's answer lands in resultMessage, while faults found by the form's own
        // validation are in errorMessage.
        QCOMPARE(bloc->state().resultMessage.value_or(QStringLiteral("<none>")), message);
        QVERIFY(errors.shown.isEmpty()); // the form shows it, not the error dialog
        closeAndDrain(bloc);
    }

    void accountCreationWithoutAnAnswerStillEnds()
    {
        // The client points to this same HttpClient, so the new address applies to it although it
        // was built earlier. Nothing is expected to listen on that port.
        http->setBaseUrl(QStringLiteral("http://127.0.0.1:1"));
        auto bloc = own(new CreateAccountBloc(client));
        bloc->add(CreateAccountFirstNameChanged { QStringLiteral("A") });
        bloc->add(CreateAccountLastNameChanged { QStringLiteral("B") });
        bloc->add(CreateAccountEmailChange { QStringLiteral("a@b.example") });
        bloc->add(CreateAccountPasswordChange { QStringLiteral("pw") });
        bloc->add(CreateAccountRepeatPasswordChange { QStringLiteral("pw") });
        bloc->add(CreateAccountConfirmPrivacyChanged {});
        bloc->add(CreateAccountValidate {});
        bloc->add(CreateAccountSubmit {});
        waitWhileSubmitting(bloc);
        QCOMPARE(bloc->state().status, FormStatus::submissionFailure);
        QCOMPARE(bloc->state().resultMessage.value_or(QStringLiteral("<none>")), QString());
        closeAndDrain(bloc);
    }

    // --- password reset confirmation

    void resetConfirmationSetsTheNewPassword()
    {
        const QString email = clinician();
        // Only the mail is wanted here, so the client is called directly, without the bloc of the
        // request form.
        awaitTask(client->forgotPassword(email));
        const MailedResetLink link = mailbox->resetLinkTo(email);
        // The token and the uid from the link stay with the bloc and go out with each submit; the
        // user types only the passwords.
        auto bloc = own(new ForgotPasswordConfirmBloc(client, link.token, link.uid));
        bloc->add(ForgotPasswordConfirmPasswordChanged { QStringLiteral("Brand-new-2") });
        bloc->add(ForgotPasswordConfirmRepeatPasswordChanged { QStringLiteral("Brand-new-2") });
        bloc->add(ForgotPasswordConfirmSubmit {});
        waitWhileSubmitting(bloc);
        QCOMPARE(bloc->state().status, FormStatus::submissionSuccess);
        QCOMPARE(bloc->state().resultMessage.value_or(QStringLiteral("<none>")),
            QStringLiteral("Password successfully changed"));
        const auto sent = server->requestsTo("/api/v1/auth/password/reset/confirm/");
        QCOMPARE(sent.size(), 1);
        // The password is sent twice under two names, and the back end gets both fields as typed.
        QVERIFY(sent.first().json().as_object().at("new_password1").as_string() == "Brand-new-2");
        QVERIFY(sent.first().json().as_object().at("new_password2").as_string() == "Brand-new-2");
        // Read from the back end's own data: the success message alone would not show that the
        // password was stored.
        QCOMPARE(passwordOf(*world, email), QStringLiteral("Brand-new-2"));
        QVERIFY(!textOf(bloc->state()).contains(u"Brand-new-2"));
        // With the first message cleared, the one compared after the next submit can only come
        // from that submit.
        bloc->add(ForgotPasswordConfirmResetMessage {});
        QVERIFY(!bloc->state().resultMessage);

        // The link works once: the back end's message comes back, one per line.
        bloc->add(ForgotPasswordConfirmSubmit {});
        waitWhileSubmitting(bloc);
        QCOMPARE(bloc->state().status, FormStatus::submissionFailure);
        // The bloc still has the same link and passwords and sends them again without a new edit;
        // it is the back end that refuses them.
        QCOMPARE(bloc->state().resultMessage.value_or(QStringLiteral("<none>")),
            QStringLiteral("Invalid value\n"));
        QVERIFY(errors.shown.isEmpty());
        closeAndDrain(bloc);
    }

    void resetConfirmationChecksEachEditAlone()
    {
        auto bloc
            = own(new ForgotPasswordConfirmBloc(client, QStringLiteral("t"), QStringLiteral("u")));
        // The status follows the latest edit only: "x" makes the form valid, an empty text makes
        // it invalid, and "y" in the other field makes it valid again.
        bloc->add(ForgotPasswordConfirmPasswordChanged { QStringLiteral("x") });
        bloc->add(ForgotPasswordConfirmPasswordChanged { QString() });
        QCOMPARE(bloc->state().status, FormStatus::invalid);
        // The repeated password alone decides now, though the first one is empty.
        bloc->add(ForgotPasswordConfirmRepeatPasswordChanged { QStringLiteral("y") });
        QCOMPARE(bloc->state().status, FormStatus::valid);
        bloc->add(ForgotPasswordConfirmRepeatPasswordChanged { QString() });
        bloc->add(ForgotPasswordConfirmSubmit {}); // invalid: nothing is sent
        QCOMPARE(bloc->state().status, FormStatus::invalid);
        // Also makes sure that the first request found below belongs to the second bloc.
        QVERIFY(server->requestsTo("/api/v1/auth/password/reset/confirm/").isEmpty());

        // The keyboard path with an untouched second field: the back end answers.
        auto other
            = own(new ForgotPasswordConfirmBloc(client, QStringLiteral("t"), QStringLiteral("u")));
        // One edit is enough to make the form valid, so this submit does go out, with the second
        // password empty.
        other->add(ForgotPasswordConfirmPasswordChanged { QStringLiteral("Only-one-1") });
        other->add(ForgotPasswordConfirmSubmit {});
        waitWhileSubmitting(other);
        QVERIFY(server->requestsTo("/api/v1/auth/password/reset/confirm/")
                    .first()
                    .json()
                    .as_object()
                    .at("new_password2")
                    .as_string()
                    .empty());
        // Two messages in one text: the first is for the empty password, the second is the one
        // that a used link gets above, here for the made-up token and uid.
        QCOMPARE(other->state().resultMessage,
            QStringLiteral("This field may not be blank.\nInvalid value\n"));
        closeAndDrain(bloc, other);
    }
};

ZQV_GUILESS_TEST_MAIN(AccountFormsTest)
#include "account_forms_test.moc"
