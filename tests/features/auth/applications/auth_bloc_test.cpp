#include "core/errors/error_handler.h"
#include "core/errors/error_services.h"
#include "core/network/http_client.h"
#include "core/services/record_store_service.h"
#include "features/auth/applications/blocs/auth/account_end.h"
#include "features/auth/applications/blocs/auth/auth_bloc.h"
#include "features/auth/applications/blocs/auth/auth_storage.h"
#include "features/auth/data/api/auth_client.h"
#include "support/auth_backend.h"
#include "support/await_task.h"
#include "support/close_and_drain.h"
#include "support/fixture_server.h"
#include "support/memory_secure_store.h"
#include "support/recording_error_handler.h"
#include "support/test_main.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zqv;
using namespace zqv::test;
namespace json = boost::json;

namespace {

using zqv::test::RecordingErrorHandler;

const QString email = QStringLiteral("ann@x.example");
const QString protectedPath = QStringLiteral("/api/v1/patients/");

BackendAccount sampleAccount()
{
    return { email, QStringLiteral("pw-1"),
        User { .pk = 5, .email = email, .firstName = "Ann", .lastName = "Lee" },
        Account { .id = 5,
            .accountStatus = AccountStatus::active,
            .locale = "US",
            .phoneNumber = "1",
            .patients = { 9 },
            .userType = "Patient" } };
}

// A refresh answer with the given access token.
FixtureResponse refreshAnswer(const QString& access)
{
    json::object body;
    body["access"] = toJsonString(access);
    body["access_token_expiration"] = "2030-01-01T00:00:00Z";
    return FixtureResponse::json(QByteArray::fromStdString(json::serialize(body)));
}

QDateTime inSeconds(qint64 s)
{
    return QDateTime::currentDateTimeUtc().addSecs(s);
}

} // namespace

class AuthBlocTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    FixtureServer* server = nullptr;
    HttpClient* http = nullptr;
    std::unique_ptr<AuthBackend> backend;
    std::shared_ptr<MemorySecureStore> secure;
    std::shared_ptr<RecordStoreService> records;
    std::shared_ptr<AuthStorage> storage;
    std::shared_ptr<AuthClientImpl> client;
    HolderPtr<AuthBloc> bloc;
    RecordingErrorHandler errors;
    QList<AuthState> emitted;
    Subscription subscription;

    const AuthAuthenticated* signedIn() const
    {
        return std::get_if<AuthAuthenticated>(&bloc->state());
    }

    void storeSignIn(const QString& accessToken)
    {
        secure->values.insert("AccessToken", accessToken);
        secure->values.insert("RefreshToken", backend->refreshTokenOf(email));
        awaitTask(records->put(toJson(sampleAccount().user).as_object()));
    }

    void check()
    {
        bloc->add(AuthCheckAuthRequested {});
        spinUntil([&] { return !std::holds_alternative<AuthInitial>(bloc->state()); });
    }

    /// Signs in through the bloc as the sign-in form does.
    void signIn()
    {
        const AuthResult result = awaitTask(client->login(email, "pw-1"));
        bloc->add(AuthChanged { result });
        spinUntil([&] { return signedIn() != nullptr; });
        server->clearRequests();
        emitted.clear();
    }

    /// Requests under way at once, to protectedPath + i; their outcomes as "ok <answer>" or
    /// "error <kind>".
    struct Burst {
        QStringList outcomes;
        int done = 0;
        std::vector<QCoro::Task<void>> running;
    };

    std::unique_ptr<Burst> startBurst(int count)
    {
        auto burst = std::make_unique<Burst>();
        burst->outcomes.resize(count);
        for (int i = 0; i < count; ++i) {
            burst->running.push_back([](HttpClient* http, int i,
                                         Burst* burst) -> QCoro::Task<void> {
                try {
                    const json::value v = co_await http->fetch<json::value>(
                        http->compose(HttpMethod::Get, protectedPath + QString::number(i) + u'/'));
                    burst->outcomes[i]
                        = QStringLiteral("ok ") + QString::fromStdString(json::serialize(v));
                } catch (const HttpError& e) {
                    burst->outcomes[i] = QStringLiteral("error ") + HttpError::kindName(e.kind());
                }
                ++burst->done;
            }(http, i, burst.get()));
        }
        return burst;
    }

    QStringList sendThree()
    {
        const auto burst = startBurst(3);
        spinUntil([&] { return burst->done == 3; });
        return burst->outcomes;
    }

private Q_SLOTS:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        server = new FixtureServer(this);
        QVERIFY(server->start());
        http = new HttpClient(this);
        http->setBaseUrl(server->baseUrl());
        backend = std::make_unique<AuthBackend>(*server);
        backend->addAccount(sampleAccount());
        backend->install();
        // The protected endpoint answers with the path and the token it was called with.
        server->on("GET", protectedPath + u'*', backend->protect([](const RecordedRequest& r) {
            json::object body;
            body["path"] = toJsonString(r.path);
            body["token"] = toJsonString(QString::fromLatin1(r.header("authorization").mid(7)));
            return FixtureResponse::json(QByteArray::fromStdString(json::serialize(body)));
        }));
        secure = std::make_shared<MemorySecureStore>();
        records = std::make_shared<RecordStoreService>(
            StoreRef::main(), LocalDatabase::open(dir->filePath("zqv.db")));
        storage = std::make_shared<AuthStorage>(secure, records);
        client = std::make_shared<AuthClientImpl>(http);
        bloc = own(new AuthBloc(storage, client, http));
        errors.shown.clear();
        emitted.clear();
        subscription = bloc->listen([this](const AuthState& s) { emitted.append(s); });
        provideFailureServices({ &errors, nullptr });
    }

    void cleanup()
    {
        subscription = {};
        closeAndDrain(bloc);
        provideFailureServices({});
        delete http;
        delete server;
        backend.reset();
        dir.reset();
    }

    void missingStoredItemsMeanSignedOut_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::newRow("nothing") << QStringList {};
        QTest::newRow("no user record") << QStringList { "AccessToken", "RefreshToken" };
        QTest::newRow("no refresh token") << QStringList { "AccessToken", "User" };
        QTest::newRow("no access token") << QStringList { "RefreshToken", "User" };
    }

    void missingStoredItemsMeanSignedOut()
    {
        QFETCH(QStringList, present);
        if (present.contains("AccessToken"))
            secure->values.insert("AccessToken", backend->issueAccessToken(email, inSeconds(60)));
        if (present.contains("RefreshToken"))
            secure->values.insert("RefreshToken", backend->refreshTokenOf(email));
        if (present.contains("User"))
            awaitTask(records->put(toJson(sampleAccount().user).as_object()));
        check();
        QCOMPARE(emitted, QList<AuthState> { AuthUnauthenticated {} });
        QVERIFY(server->requests().isEmpty());
    }

    void damagedUserRecordMeansSignedOut()
    {
        storeSignIn(backend->issueAccessToken(email, inSeconds(60)));
        awaitTask(records->put(json::object { { "email", 3 } }));
        check();
        QCOMPARE(emitted, QList<AuthState> { AuthUnauthenticated {} });
    }

    void refusingKeyringSignsOutWithAFailure()
    {
        storeSignIn(backend->issueAccessToken(email, inSeconds(60)));
        secure->failing = true;
        check();
        QCOMPARE(emitted, QList<AuthState> { AuthUnauthenticated {} });
        QCOMPARE(errors.shown.size(), 1);
    }

    void validStoredTokenIsUsedUnchanged()
    {
        const QString token = backend->issueAccessToken(email, inSeconds(60));
        storeSignIn(token);
        check();
        QCOMPARE(emitted.size(), 1); // nothing before the last step
        QCOMPARE(signedIn()->accessToken, token);
        QCOMPARE(signedIn()->account.patientId(), 9);
        QVERIFY(server->requestsTo("/api/v1/auth/token/refresh/").isEmpty());
    }

    void expiredStoredTokenIsRefreshedOnceThenTheAccountRead()
    {
        storeSignIn(backend->issueAccessToken(email, inSeconds(-1)));
        const QString refresh = backend->refreshTokenOf(email);
        check();
        QCOMPARE(server->requestsTo("/api/v1/auth/token/refresh/").size(), 1);
        // Made in the initial state: the refresh request carries no token.
        QVERIFY(
            !server->requestsTo("/api/v1/auth/token/refresh/").value(0).hasHeader("authorization"));
        const QString fresh = backend->lastIssuedAccessToken();
        QCOMPARE(signedIn()->accessToken, fresh);
        QCOMPARE(signedIn()->refreshToken, refresh);
        QCOMPARE(server->requestsTo("/api/v1/accounts/my/").value(0).header("authorization"),
            ("Bearer " + fresh).toUtf8());
        QCOMPARE(emitted.size(), 1);
        // The new token is written without being awaited.
        spinUntil([&] { return secure->values.value("AccessToken") == fresh; });
        QCOMPARE(secure->values.value("RefreshToken"), refresh);
    }

    void failedRefreshAtStartClearsQuietly()
    {
        storeSignIn(backend->issueAccessToken(email, inSeconds(-1)));
        secure->values.insert("RefreshToken", "revoked");
        check();
        QCOMPARE(emitted, QList<AuthState> { AuthUnauthenticated {} });
        QVERIFY(errors.shown.isEmpty());
        spinUntil([&] { return secure->values.isEmpty(); });
        QCOMPARE(awaitTask(records->get()), std::nullopt);
    }

    void failedAccountKeepsTheStoredSignIn()
    {
        storeSignIn(backend->issueAccessToken(email, inSeconds(60)));
        server->on(
            "GET", "/api/v1/accounts/my/", FixtureResponse::json(R"({"detail":"boom"})", 500));
        check();
        QCOMPARE(emitted, QList<AuthState> { AuthUnauthenticated {} });
        QCOMPARE(errors.shown.size(), 1);
        QCOMPARE(secure->values.size(), 2);
        QVERIFY(awaitTask(records->get()).has_value());
    }

    void reloadKeepsSignedInUntilTheNewAccount()
    {
        signIn();
        server->on("GET", "/api/v1/accounts/my/", backend->protect([](const RecordedRequest&) {
            Account a = sampleAccount().account;
            a.sku = "KIT-2";
            return FixtureResponse::json(toJsonText(a));
        }));
        check(); // already signed in: returns at once
        spinUntil([&] { return !emitted.isEmpty(); });
        QCOMPARE(emitted.size(), 1);
        QVERIFY(signedIn()->account.isKitActivated());
    }

    void requestsCarryTheBearerOnlyWhileSignedIn()
    {
        QCOMPARE(sendThree().value(0), QStringLiteral("error cancelled")); // signed out: no refresh
        QVERIFY(!server->requestsTo(protectedPath + "0/").value(0).hasHeader("authorization"));
        QVERIFY(server->requestsTo("/api/v1/auth/token/refresh/").isEmpty());
        QVERIFY(errors.shown.isEmpty());

        signIn();
        const QString token = signedIn()->accessToken;
        QVERIFY(sendThree().value(0).contains(token));

        // Another origin never gets the token.
        FixtureServer other;
        QVERIFY(other.start());
        other.on("GET", "/x", FixtureResponse::json("{}"));
        awaitTask(http->fetch<json::value>(http->compose(HttpMethod::Get, other.baseUrl() + "/x")));
        QVERIFY(!other.requests().value(0).hasHeader("authorization"));
    }

    void concurrentRejectionsShareOneRefresh()
    {
        signIn();
        const QString old = signedIn()->accessToken;
        backend->expireAccessTokens();
        RecordedRequest heldRequest;
        int waitingAtRefresh = 0;
        const QString fresh = backend->issueAccessToken(email, inSeconds(300));
        // The refresh answers only once all three rejected requests wait for it.
        server->on("POST", "/api/v1/auth/token/refresh/", [&](const RecordedRequest& r) {
            heldRequest = r;
            spinUntil([&] { return bloc->waitingForRefresh() == 3; });
            waitingAtRefresh = bloc->waitingForRefresh();
            return refreshAnswer(fresh);
        });
        QStringList outcomes(3);
        int done = 0;
        auto run = [&](int i) -> QCoro::Task<void> {
            try {
                const json::value v = co_await http->fetch<json::value>(
                    http->compose(HttpMethod::Get, protectedPath + QString::number(i) + u'/'));
                outcomes[i] = QString::fromStdString(json::serialize(v));
            } catch (const HttpError& e) {
                outcomes[i] = QStringLiteral("error ") + HttpError::kindName(e.kind());
            }
            ++done;
        };
        auto a = run(0), b = run(1), c = run(2);
        spinUntil([&] { return done == 3; });
        QCOMPARE(waitingAtRefresh, 3);
        QCOMPARE(server->requestsTo("/api/v1/auth/token/refresh/").size(), 1);
        // Made while signed in: the refresh request is an ordinary one, with the old token.
        QCOMPARE(heldRequest.header("authorization"), ("Bearer " + old).toUtf8());

        for (int i = 0; i < 3; ++i) {
            const QString path = protectedPath + QString::number(i) + u'/';
            QVERIFY2(
                outcomes[i].contains(path) && outcomes[i].contains(fresh), qPrintable(outcomes[i]));
            QCOMPARE(server->requestsTo(path).size(), 2);
        }
        spinUntil([&] { return signedIn() && signedIn()->accessToken == fresh; });
        QCOMPARE(signedIn()->refreshToken, backend->refreshTokenOf(email));
        // The stored access token is not rewritten by the interceptor's refresh.
        QCOMPARE(secure->values.value("AccessToken"), old);
        QVERIFY(errors.shown.isEmpty());

        // The refresh was forgotten once it completed: a later rejection refreshes again.
        server->on("POST", "/api/v1/auth/token/refresh/", [&](const RecordedRequest&) {
            const QString next = backend->issueAccessToken(email, inSeconds(300));
            return refreshAnswer(next);
        });
        backend->expireAccessTokens();
        QVERIFY(!sendThree().value(0).startsWith(u"error"));
        QCOMPARE(server->requestsTo("/api/v1/auth/token/refresh/").size(), 2);
    }

    void failedRefreshSignsOutOnceAndCancelsEveryWaiter()
    {
        signIn();
        backend->expireAccessTokens();
        // The back end rejects the refresh request itself with "token_not_valid".
        server->on("POST", "/api/v1/auth/token/refresh/",
            FixtureResponse::json(
                R"({"detail":"Token is invalid or expired","code":"token_not_valid"})", 403));
        const QStringList outcomes = sendThree();
        QCOMPARE(
            outcomes, (QStringList { "error cancelled", "error cancelled", "error cancelled" }));
        QCOMPARE(server->requestsTo("/api/v1/auth/token/refresh/").size(), 1);
        spinUntil([&] { return std::holds_alternative<AuthUnauthenticated>(bloc->state()); });
        QCOMPARE(errors.shown.size(), 1);
        QCOMPARE(errors.shown[0].messages,
            QList<QString> { "Your session has expired. Please log in again." });
        spinUntil([&] { return secure->values.isEmpty(); });
        QCOMPARE(emitted, QList<AuthState> { AuthUnauthenticated {} });

        // After a new sign-in the next rejection makes a new refresh request.
        server->on("POST", "/api/v1/auth/token/refresh/",
            FixtureResponse::json(R"({"code":"token_not_valid"})", 403));
        signIn();
        backend->expireAccessTokens();
        sendThree();
        QCOMPARE(server->requestsTo("/api/v1/auth/token/refresh/").size(), 1);
    }

    void failedRefreshEndsTheSessionAtOnce_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("shown");
        const QString expired = QStringLiteral("Your session has expired. Please log in again.");
        QTest::newRow("token_not_valid") << "token_not_valid" << expired;
        QTest::newRow("HTML 500") << "HTML 500"
                                  << "Received invalid status code: 500";
        QTest::newRow("truncated answer") << "truncated"
                                          << "Server is not reachable";
        QTest::newRow("reset connection") << "reset"
                                          << "Server is not reachable";
    }

    void failedRefreshEndsTheSessionAtOnce()
    {
        // A burst of 20 requests with an expired token. Sixteen are rejected at once and wait
        // for the refresh, which fails; the other four are rejected only after that, while the
        // sign-out still waits for a slow keyring. One refresh, one dialog, one sign-out.
        // (Four held answers leave two of the client's six connections for the rest.)
        QFETCH(QString, failure);
        QFETCH(QString, shown);
        signIn();
        backend->expireAccessTokens();
        auto keyring = std::make_shared<Completion>();
        secure->removalGate = keyring;
        QList<FixtureReply> late;
        server->onDeferred(
            "GET", protectedPath + u'*', [&](const RecordedRequest& r, FixtureReply reply) {
                if (r.path.section(u'/', 4, 4).toInt() >= 16)
                    late.append(reply);
                else
                    reply.send(FixtureResponse::json(AuthBackend::tokenNotValidBody(), 403));
            });
        // The first refresh is held; any later one would be refused at once.
        std::optional<FixtureReply> refresh;
        server->onDeferred(
            "POST", "/api/v1/auth/token/refresh/", [&](const RecordedRequest&, FixtureReply reply) {
                if (!refresh)
                    refresh = reply;
                else
                    reply.send(FixtureResponse::json(AuthBackend::tokenNotValidBody(), 403));
            });

        const auto burst = startBurst(20);
        spinUntil([&] { return refresh && bloc->waitingForRefresh() == 16 && late.size() == 4; });
        if (failure == u"token_not_valid")
            refresh->send(FixtureResponse::json(
                R"({"detail":"Token is invalid","code":"token_not_valid"})", 403));
        else if (failure == u"HTML 500")
            refresh->send(FixtureResponse::text("<h1>Server Error</h1>", 500, "text/html"));
        else if (failure == u"truncated")
            refresh->sendTruncated(
                FixtureResponse::json(
                    R"({"access":"a.b.c","access_token_expiration":"2030-01-01"})"),
                10);
        else
            refresh->dropConnection(true);
        spinUntil([&] { return burst->done == 16; });
        QVERIFY(signedIn()); // the sign-out waits for the keyring

        for (const FixtureReply& reply : late)
            reply.send(FixtureResponse::json(AuthBackend::tokenNotValidBody(), 403));
        spinUntil([&] { return burst->done == 20; });
        QCOMPARE(burst->outcomes, QStringList(20, QStringLiteral("error cancelled")));
        QCOMPARE(server->requestsTo("/api/v1/auth/token/refresh/").size(), 1);
        QCOMPARE(errors.shown.size(), 1);
        QCOMPARE(errors.shown[0].messages, QList<QString> { shown });

        // Meanwhile a new request carries no token and starts no refresh.
        server->on("GET", protectedPath + u'*',
            backend->protect([](const RecordedRequest&) { return FixtureResponse::json("{}"); }));
        server->clearRequests();
        QCOMPARE(sendThree().value(0), QStringLiteral("error cancelled"));
        QVERIFY(!server->requestsTo(protectedPath + "0/").value(0).hasHeader("authorization"));
        QVERIFY(server->requestsTo("/api/v1/auth/token/refresh/").isEmpty());
        QVERIFY(signedIn());

        keyring->complete();
        spinUntil([&] { return std::holds_alternative<AuthUnauthenticated>(bloc->state()); });
        QCOMPARE(emitted, QList<AuthState> { AuthUnauthenticated {} });
        QVERIFY(secure->values.isEmpty());
        QCOMPARE(errors.shown.size(), 1);

        // A new sign-in starts a new session with its token.
        signIn();
        QVERIFY(sendThree().value(0).startsWith(u"ok"));
        QCOMPARE(server->requestsTo(protectedPath + "0/").value(0).header("authorization"),
            ("Bearer " + signedIn()->accessToken).toUtf8());
    }

    void otherRejectionsPassUnchanged_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("403 with another code")
            << 403 << QByteArray(R"({"code":"permission_denied"})");
        QTest::newRow("403 without a body") << 403 << QByteArray();
        QTest::newRow("403 with a list") << 403 << QByteArray(R"([{"code":"token_not_valid"}])");
        QTest::newRow("401 with token_not_valid")
            << 401 << QByteArray(R"({"code":"token_not_valid"})");
    }

    void otherRejectionsPassUnchanged()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        signIn();
        server->on("GET", "/api/v1/other/", FixtureResponse::json(body, status));
        try {
            awaitTask(http->fetch<json::value>(http->compose(HttpMethod::Get, "/api/v1/other/")));
            QFAIL("should fail");
        } catch (const HttpError& e) {
            QCOMPARE(e.kind(), HttpError::Kind::Response);
            QCOMPARE(e.response()->status, status);
        }
        QVERIFY(server->requestsTo("/api/v1/auth/token/refresh/").isEmpty());
        QVERIFY(signedIn());
    }

    void textResultRejectionIsRefreshedToo()
    {
        signIn();
        backend->expireAccessTokens();
        // Kit activation has a text result; its 403 body is still recognised.
        const QString answer = awaitTask(client->createPatientProfile({ .sku = "KIT-1" }));
        QCOMPARE(answer, QStringLiteral(R"({"detail":"ok"})"));
        QCOMPARE(server->requestsTo("/api/v1/auth/token/refresh/").size(), 1);
        QCOMPARE(server->requestsTo("/api/v1/patients/").size(), 2);
    }

    void resentRequestThatFailsAgainGivesTheSecondError()
    {
        signIn();
        backend->expireAccessTokens();
        int calls = 0;
        server->on("GET", "/api/v1/twice/", [&](const RecordedRequest&) {
            return ++calls == 1 ? FixtureResponse::json(AuthBackend::tokenNotValidBody(), 403)
                                : FixtureResponse::json(R"({"code":"token_not_valid"})", 403);
        });
        try {
            awaitTask(http->fetch<json::value>(http->compose(HttpMethod::Get, "/api/v1/twice/")));
            QFAIL("should fail");
        } catch (const HttpError& e) {
            QCOMPARE(e.response()->rawBody, QByteArray(R"({"code":"token_not_valid"})"));
        }
        // Sent once more, never a second refresh.
        QCOMPARE(calls, 2);
        QCOMPARE(server->requestsTo("/api/v1/auth/token/refresh/").size(), 1);
    }

    void logoutClearsWithoutAServerCall()
    {
        signIn();
        bloc->add(AuthLogoutRequested {});
        spinUntil([&] { return std::holds_alternative<AuthUnauthenticated>(bloc->state()); });
        QVERIFY(server->requests().isEmpty());
        QVERIFY(secure->values.isEmpty());
        QCOMPARE(awaitTask(records->get()), std::nullopt);
        QCOMPARE(secure->operations.mid(secure->operations.size() - 2),
            (QStringList { "remove AccessToken", "remove RefreshToken" }));

        // Signed out even when the store refuses.
        signIn();
        secure->failing = true;
        bloc->add(AuthLogoutRequested {});
        spinUntil([&] { return std::holds_alternative<AuthUnauthenticated>(bloc->state()); });
        QCOMPARE(errors.shown.size(), 1);
    }

    // What a signed-in account leaves (the picture cache) goes when it signs out or another
    // account signs in over it; a new token or the same account signing in again keeps it.
    void anAccountEndsAtSignOutAndWhenAnotherSignsIn()
    {
        int ended = 0;
        whenAnAccountEnds(*bloc, [&] { ++ended; });
        BackendAccount bob = sampleAccount();
        bob.email = QStringLiteral("bob@x.example");
        bob.user.pk = 6;
        bob.user.email = bob.email;
        bob.account.id = 6;
        backend->addAccount(bob);

        signIn();
        QCOMPARE(ended, 0);
        bloc->add(AuthTokenRefreshed { "another token" });
        spinUntil([&] { return signedIn() && signedIn()->accessToken == "another token"; });
        emitted.clear();
        bloc->add(AuthChanged { awaitTask(client->login(email, "pw-1")) });
        spinUntil([&] { return !emitted.isEmpty(); });
        QCOMPARE(ended, 0);

        bloc->add(AuthChanged { awaitTask(client->login(bob.email, bob.password)) });
        spinUntil([&] { return signedIn() && signedIn()->account.id == 6; });
        QCOMPARE(ended, 1);
        bloc->add(AuthLogoutRequested {});
        spinUntil([&] { return std::holds_alternative<AuthUnauthenticated>(bloc->state()); });
        QCOMPARE(ended, 2);
    }

    void tokenRefreshedWhileSignedOutChangesNothing()
    {
        check();
        emitted.clear();
        bloc->add(AuthTokenRefreshed { "x" });
        QCoreApplication::processEvents();
        QVERIFY(emitted.isEmpty());
        QVERIFY(std::holds_alternative<AuthUnauthenticated>(bloc->state()));
    }

    void textForms()
    {
        QCOMPARE(textOf(AuthState { AuthInitial {} }), QStringLiteral("AuthState.initial()"));
        QCOMPARE(textOf(AuthState { AuthUnauthenticated {} }),
            QStringLiteral("AuthState.unauthenticated()"));
        QCOMPARE(textOf(AuthEvent { AuthLogoutRequested {} }),
            QStringLiteral("AuthEvent.logoutRequested()"));
        QCOMPARE(textOf(AuthEvent { AuthTokenRefreshed { "secret" } }),
            QStringLiteral("AuthEvent.tokenRefreshed(accessToken: ***)"));
        const QString signedInText = textOf(authStateFromAuth(
            { "a-secret", "r-secret", sampleAccount().user }, sampleAccount().account));
        QVERIFY(signedInText.startsWith(u"AuthState.authenticated(user: User("));
        QVERIFY(!signedInText.contains(u"secret"));
    }
};

ZQV_GUILESS_TEST_MAIN(AuthBlocTest)
#include "auth_bloc_test.moc"
