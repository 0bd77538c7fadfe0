#include "core/network/http_client.h"
#include "features/auth/data/api/auth_client.h"
#include "support/auth_backend.h"
#include "support/await_task.h"
#include "support/fixture_server.h"
#include "support/test_main.h"

#include <QTest>

using namespace zqv;
using namespace zqv::test;

class AuthClientTest : public QObject {
    Q_OBJECT

    FixtureServer* server = nullptr;
    HttpClient* http = nullptr;
    std::unique_ptr<AuthBackend> backend;
    std::unique_ptr<AuthClientImpl> client;

    static BackendAccount sampleAccount()
    {
        return { QStringLiteral("ann@x.example"), QStringLiteral("pw-1"),
            User { .pk = 5, .email = "ann@x.example", .firstName = "Ann", .lastName = "Lee" },
            Account { .id = 5,
                .accountStatus = AccountStatus::active,
                .locale = "US",
                .phoneNumber = "1",
                .patients = { 9 },
                .userType = "Patient" } };
    }

private Q_SLOTS:
    void init()
    {
        server = new FixtureServer(this);
        QVERIFY(server->start());
        http = new HttpClient(this);
        http->setBaseUrl(server->baseUrl());
        backend = std::make_unique<AuthBackend>(*server);
        backend->addAccount(sampleAccount());
        backend->install();
        client = std::make_unique<AuthClientImpl>(http);
    }

    void cleanup()
    {
        client.reset();
        backend.reset();
        delete http;
        delete server;
    }

    void loginThenReadAccount()
    {
        const AuthResult result = awaitTask(client->login("ann@x.example", "pw-1"));
        QCOMPARE(result.user.firstName, QStringLiteral("Ann"));
        const RecordedRequest login = server->requestsTo("/api/v1/auth/login/").value(0);
        QCOMPARE(login.body, QByteArray(R"({"email":"ann@x.example","password":"pw-1"})"));
        QCOMPARE(login.header("content-type"), QByteArray("application/json"));

        const Account account = awaitTask(client->myAccount("Bearer " + result.accessToken));
        QCOMPARE(account.patientId(), 9);
        QCOMPARE(server->requestsTo("/api/v1/accounts/my/").value(0).header("authorization"),
            ("Bearer " + result.accessToken).toUtf8());
    }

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

    void badAnswersFailTheCall_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("refresh without expiration")
            << "/api/v1/auth/token/refresh/" << QByteArray(R"({"access":"a.b.c"})");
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
        server->on(path.endsWith(u"my/") ? "GET" : "POST", path, FixtureResponse::json(answer));
        if (path.endsWith(u"my/"))
            QVERIFY_THROWS_EXCEPTION(DecodingError, awaitTask(client->myAccount("Bearer x")));
        else
            QVERIFY_THROWS_EXCEPTION(DecodingError, awaitTask(client->refreshToken("r")));
    }

    void requestBodies()
    {
        awaitTask(client->createAccount(RegistrationAccount { .agreedToTerms = true,
            .email = "new@x.example",
            .firstName = "N",
            .lastName = "M",
            .password1 = "p",
            .password2 = "p" }));
        QCOMPARE(server->requestsTo("/api/v1/auth/registration/").value(0).body,
            QByteArray(R"({"agreed_to_terms":true,"email":"new@x.example","first_name":"N",)"
                       R"("last_name":"M","locale":"US","password1":"p","password2":"p"})"));

        server->on("PUT", "/api/v1/patients/", FixtureResponse::text("ok")); // no token here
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

        awaitTask(client->forgotPasswordConfirm({ "n1", "n1", "tok", "MQ" }));
        QCOMPARE(server->requestsTo("/api/v1/auth/password/reset/confirm/").value(0).body,
            QByteArray(R"({"new_password1":"n1","new_password2":"n1","token":"tok","uid":"MQ"})"));
        awaitTask(client->forgotPassword("ann@x.example"));
        QCOMPARE(server->requestsTo("/api/v1/auth/password/reset/").value(0).body,
            QByteArray(R"({"email":"ann@x.example"})"));
        awaitTask(client->refreshToken(backend->refreshTokenOf("ann@x.example")));
        QCOMPARE(server->requestsTo("/api/v1/auth/token/refresh/").value(0).body,
            QByteArray(R"({"refresh":")") + backend->refreshTokenOf("ann@x.example").toUtf8()
                + "\"}");
    }

    void textResultsKeepTheBody()
    {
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
        const AuthResult result = awaitTask(client->confirmEmail("ab/c?d:e"));
        QCOMPARE(result.user.email, QStringLiteral("ann@x.example"));
        const RecordedRequest sent = server->requests().last();
        QCOMPARE(sent.path, QStringLiteral("/api/v1/auth/registration/verify-email/ab%2Fc%3Fd:e/"));
        QCOMPARE(sent.rawQuery, QByteArray("login=true"));
        QVERIFY(sent.body.isEmpty());
        // A dot segment would climb out of the path: nothing is sent.
        const auto before = server->requests().size();
        QVERIFY_THROWS_EXCEPTION(std::exception, awaitTask(client->confirmEmail("..")));
        QCOMPARE(server->requests().size(), before);
    }
};

ZQV_GUILESS_TEST_MAIN(AuthClientTest)
#include "auth_client_test.moc"
