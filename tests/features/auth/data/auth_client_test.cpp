/*
 * Runs the auth client against a local sample server and checks both ends: the decoded result and
 * the request as the server recorded it. Each test gets a new world, HTTP client and auth client,
 * so recorded requests and changed passwords do not carry over. The world answers by itself unless
 * a test registers its own answer for a method and path, which has to happen before the call.
 * awaitTask waits for a call to finish and throws its failure here, so errors can be tested like
 * ordinary exceptions.
 */
#include "../world_accounts.h"
#include "core/network/http_client.h"
#include "features/auth/data/api/auth_client.h"
#include "support/await_task.h"
#include "support/loopback_world.h"
#include "support/test_main.h"

#include <QTest>

using namespace zqv;
using namespace zqv::test;

class AuthClientTest : public QObject {
    Q_OBJECT

    std::unique_ptr<LoopbackWorld> world;
    // Must outlive the auth client, which is given a plain pointer to it.
    std::unique_ptr<HttpClient> http;
    std::unique_ptr<AuthClientImpl> client;
    // Points into the world and owns nothing; valid from init until cleanup.
    FixtureServer* server = nullptr;

private Q_SLOTS:
    // Qt Test calls this before every test and skips the test if a check in here fails. The world
    // is started first, as the base URL is then taken from its running server.
    void init()
    {
        world = std::make_unique<LoopbackWorld>();
        QVERIFY(world->start());
        server = &world->server;
        http = std::make_unique<HttpClient>();
        http->setBaseUrl(server->baseUrl());
        client = std::make_unique<AuthClientImpl>(http.get());
    }

    void cleanup()
    {
        // Taken down in the reverse order of init, so that nothing is left using an object that is
        // already gone.
        client.reset();
        http.reset();
        world.reset();
    }

    void loginThenReadAccount()
    {
        const sample::SampleSignIn patient = world->account(QStringLiteral("Patient"));
        const AuthResult result = awaitTask(client->login(patient.email, patient.password));
        // The expected values come from the world's own records, not from literals, so the test
        // keeps working when the sample data changes.
        const sample::json::object* own = world->world().accountByEmail(patient.email);
        QVERIFY(own);
        QCOMPARE(result.user.pk, sample::idOf(*own));
        QCOMPARE(result.user.firstName, sample::textOf(*own, "first_name"));
        // value(0) gives a default-constructed request if none was recorded, so the comparison
        // fails instead of reading past the list.
        const RecordedRequest login = server->requestsTo("/api/v1/auth/login/").value(0);
        // The body is put together without JSON escaping, which fits as long as the sample address
        // and password hold no quote or backslash.
        QCOMPARE(login.body,
            QByteArray(R"({"email":")") + patient.email.toUtf8() + R"(","password":")"
                + patient.password.toUtf8() + "\"}");
        QCOMPARE(login.header("content-type"), QByteArray("application/json"));

        // The caller passes the complete header value, "Bearer " included; the check further down
        // shows that it is sent unchanged.
        const Account account = awaitTask(client->myAccount("Bearer " + result.accessToken));
        const sample::json::object* record = patientRecordOf(*world, patient.email);
        QVERIFY(record);
        // patientId is the id of the patient record, not of the sign-in account that was compared
        // with user.pk above.
        QCOMPARE(account.patientId(), sample::idOf(*record));
        QCOMPARE(server->requestsTo("/api/v1/accounts/my/").value(0).header("authorization"),
            ("Bearer " + result.accessToken).toUtf8());
    }

    // Without a value the header is left out altogether instead of being sent empty, and the
    // server's 403 arrives as an HttpError that still carries the response.
    void accountWithoutHeaderIsRejected()
    {
        try {
            awaitTask(client->myAccount(std::nullopt));
            QFAIL("should fail");
        } catch (const HttpError& e) {
            QCOMPARE(e.response()->status, 403);
        }
        QVERIFY(!server->requestsTo("/api/v1/accounts/my/").value(0).hasHeader("authorization"));
    }

    // Answers that arrive but do not fit the model must end in a DecodingError, not an HttpError
    // and not a half-filled result.
    void badAnswersFailTheCall_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("refresh without expiration")
            << "/api/v1/auth/token/refresh/" << QByteArray(R"({"access":"a.b.c"})");
        // Apart from the tested value the account is valid: sku is missing, but it is optional.
        // The same goes for the missing analysis_status in the next row.
        QTest::newRow("account with unknown analysis status")
            << "/api/v1/accounts/my/"
            << QByteArray(R"({"id":1,"account_status":"Active","locale":"US","phone_number":"1",)"
                          R"("patients":[],"user_type":"Doctor","analysis_status":"Unknown"})");
        QTest::newRow("account with null phone")
            << "/api/v1/accounts/my/"
            << QByteArray(R"({"id":1,"account_status":"Active","locale":"US","phone_number":null,)"
                          R"("patients":[],"user_type":"Doctor"})");
        QTest::newRow("account as a list") << "/api/v1/accounts/my/" << QByteArray("[]");
    }

    void badAnswersFailTheCall()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, answer);
        // The end of the path selects both the method and the client call: "my/" is a GET made by
        // myAccount, the refresh path a POST made by refreshToken.
        server->on(path.endsWith(u"my/") ? "GET" : "POST", path, FixtureResponse::json(answer));
        if (path.endsWith(u"my/"))
            QVERIFY_THROWS_EXCEPTION(DecodingError, awaitTask(client->myAccount("Bearer x")));
        else
            QVERIFY_THROWS_EXCEPTION(DecodingError, awaitTask(client->refreshToken("r")));
    }

    // The later steps build on each other: the reset mail supplies the link, the link sets a new
    // password, and the login with that password supplies the refresh token.
    void requestBodies()
    {
        awaitTask(client->createAccount(RegistrationAccount { .agreedToTerms = true,
            .email = "new@x.example",
            .firstName = "N",
            .lastName = "M",
            .password1 = "Sample-new-1",
            .password2 = "Sample-new-1" }));
        // locale was not set above; "US" is the model's default and is sent along.
        QCOMPARE(server->requestsTo("/api/v1/auth/registration/").value(0).body,
            QByteArray(R"({"agreed_to_terms":true,"email":"new@x.example","first_name":"N",)"
                       R"("last_name":"M","locale":"US","password1":"Sample-new-1",)"
                       R"("password2":"Sample-new-1"})"));

        // The world wants a signed-in patient here; the body is the point.
        server->on("PUT", "/api/v1/patients/", FixtureResponse::text("ok"));
        awaitTask(client->createPatientProfile({ .addressStreet1 = "1 Main St",
            .city = "Springfield",
            .country = "US",
            .dob = "1990-01-02",
            .gender = "Male",
            .sku = "KIT-9" }));
        // Absent arguments are left out, never sent as null; the rest keep their order.
        QCOMPARE(server->requestsTo("/api/v1/patients/").value(0).body,
            QByteArray(R"({"address_street_1":"1 Main St","city":"Springfield","country":"US",)"
                       R"("dob":"1990-01-02","gender":"Male","sku":"KIT-9"})"));
        QCOMPARE(server->requestsTo("/api/v1/patients/").value(0).method, QByteArray("PUT"));

        const sample::SampleSignIn patient = world->account(QStringLiteral("Patient"));
        // Set up before the reset is requested, because the link is read from the mail that this
        // request causes.
        const Mailbox mailbox(*world);
        awaitTask(client->forgotPassword(patient.email));
        QCOMPARE(server->requestsTo("/api/v1/auth/password/reset/").value(0).body,
            QByteArray(R"({"email":")") + patient.email.toUtf8() + "\"}");
        const MailedResetLink link = mailbox.resetLinkTo(patient.email);
        // Both parts go into the confirmation and into the body expected for it, so empty ones
        // would make that comparison say little.
        QVERIFY(!link.uid.isEmpty() && !link.token.isEmpty());
        awaitTask(client->forgotPasswordConfirm(
            { "Sample-new-2", "Sample-new-2", link.token, link.uid }));
        QCOMPARE(server->requestsTo("/api/v1/auth/password/reset/confirm/").value(0).body,
            QByteArray(
                R"({"new_password1":"Sample-new-2","new_password2":"Sample-new-2","token":")")
                + link.token.toUtf8() + R"(","uid":")" + link.uid.toUtf8() + "\"}");

        // Signing in with the new password also proves that the confirmation took effect in the
        // world.
        const QString refresh
            = awaitTask(client->login(patient.email, QStringLiteral("Sample-new-2"))).refreshToken;
        awaitTask(client->refreshToken(refresh));
        QCOMPARE(server->requestsTo("/api/v1/auth/token/refresh/").value(0).body,
            QByteArray(R"({"refresh":")") + refresh.toUtf8() + "\"}");
    }

    void textResultsKeepTheBody()
    {
        // Blanks that a body read as JSON and written again would lose.
        server->on("POST", "/api/v1/auth/registration/resend-verification-email/",
            FixtureResponse::json(R"({"detail" : "sent"})"));
        QCOMPARE(awaitTask(client->resendVerificationEmail("ann@x.example")),
            QStringLiteral(R"({"detail" : "sent"})"));
        QCOMPARE(server->requestsTo("/api/v1/auth/registration/resend-verification-email/")
                     .value(0)
                     .body,
            QByteArray(R"({"email":"ann@x.example"})"));
    }

    void confirmEmailKeyIsOneSegment()
    {
        const UnconfirmedAccount unconfirmed = unconfirmedAccount(*world);
        QVERIFY(!unconfirmed.key.isEmpty());
        const AuthResult result = awaitTask(client->confirmEmail(unconfirmed.key));
        QCOMPARE(result.user.email, unconfirmed.signIn.email);
        // A copy, as the variable is used again for the second key below.
        RecordedRequest sent = server->requests().last();
        QCOMPARE(sent.path, "/api/v1/auth/registration/verify-email/" + unconfirmed.key + u'/');
        QCOMPARE(sent.rawQuery, QByteArray("login=true"));
        QVERIFY(sent.body.isEmpty());

        // A key that is no key of the world: refused, but sent as one path segment.
        QVERIFY_THROWS_EXCEPTION(HttpError, awaitTask(client->confirmEmail("ab/c?d:e")));
        sent = server->requests().last();
        QCOMPARE(sent.path, QStringLiteral("/api/v1/auth/registration/verify-email/ab%2Fc%3Fd:e/"));
        QCOMPARE(sent.rawQuery, QByteArray("login=true"));
        // A dot segment would climb out of the path: nothing is sent.
        const auto before = server->requests().size();
        // The call fails before any answer exists, so just some std::exception is demanded; the
        // unchanged request count is the real proof.
        QVERIFY_THROWS_EXCEPTION(std::exception, awaitTask(client->confirmEmail("..")));
        QCOMPARE(server->requests().size(), before);
    }
};

ZQV_GUILESS_TEST_MAIN(AuthClientTest)
#include "auth_client_test.moc"
