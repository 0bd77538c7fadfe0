#include "../world_accounts.h"
#include "core/errors/error_handler.h"
#include "core/errors/error_services.h"
#include "core/network/http_client.h"
#include "core/services/record_store_service.h"
#include "features/auth/applications/blocs/auth/account_end.h"
#include "features/auth/applications/blocs/auth/auth_bloc.h"
#include "features/auth/applications/blocs/auth/auth_storage.h"
#include "features/auth/data/api/auth_client.h"
#include "support/await_task.h"
#include "support/close_and_drain.h"
#include "support/loopback_world.h"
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

const QString echoPath = QStringLiteral("/api/v1/echo/");
const QString refreshPath = QStringLiteral("/api/v1/auth/token/refresh/");

/// A token of the form the world issues whose time ran out a minute ago. The world's own
/// tokens outlive a test; it refuses this one as it refuses any token past its time.
QString expiredAccessToken()
{
    const auto part = [](const QByteArray& bytes) {
        return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    };
    const qint64 exp = QDateTime::currentDateTimeUtc().addSecs(-60).toSecsSinceEpoch();
    return QString::fromLatin1(part(R"({"alg":"HS256","typ":"JWT"})") + '.'
        + part(QByteArray(R"({"token_type":"access","exp":)") + QByteArray::number(exp) + '}') + '.'
        + part("expired"));
}

/// `text` read as JSON; null when it is none.
json::value jsonOf(const QByteArray& text)
{
    boost::system::error_code ec;
    json::value value
        = json::parse(json::string_view(text.constData(), std::size_t(text.size())), ec);
    return ec ? json::value() : value;
}

/// A kit activation the world takes from a patient without a kit.
PatientProfileArgs kitActivation(const QString& kit)
{
    return { .addressStreet1 = "7 Birch Lane",
        .addressStreet2 = "",
        .city = "Salem",
        .country = "US",
        .dob = "03/04/1985",
        .gender = "Female",
        .phoneNumber = "+1 555 0199",
        .sku = kit,
        .state = "OR",
        .zipcode = "97301" };
}

} // namespace

class AuthBlocTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<LoopbackWorld> world;
    FixtureServer* server = nullptr;
    HttpClient* http = nullptr;
    /// The world's patient whose kit is not activated yet: the account of these cases.
    sample::SampleSignIn patient;
    /// The access tokens the world's refresh handed out, in order.
    QStringList refreshed;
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

    /// A sign-in the world issued, made past the holder (its request is not kept).
    AuthResult issuedSignIn()
    {
        const AuthResult result = awaitTask(client->login(patient.email, patient.password));
        server->clearRequests();
        return result;
    }

    /// Stores a sign-in of the world with `accessToken` in place of its own (none: its own);
    /// the access token stored.
    QString storeSignIn(std::optional<QString> accessToken = std::nullopt)
    {
        const AuthResult issued = issuedSignIn();
        const QString access = accessToken.value_or(issued.accessToken);
        secure->values.insert("AccessToken", access);
        secure->values.insert("RefreshToken", issued.refreshToken);
        awaitTask(records->put(toJson(issued.user).as_object()));
        return access;
    }

    void check()
    {
        bloc->add(AuthCheckAuthRequested {});
        spinUntil([&] { return !std::holds_alternative<AuthInitial>(bloc->state()); });
    }

    /// Signs in through the bloc as the sign-in form does.
    void signIn()
    {
        const AuthResult result = awaitTask(client->login(patient.email, patient.password));
        bloc->add(AuthChanged { result });
        spinUntil([&] { return signedIn() != nullptr; });
        server->clearRequests();
        emitted.clear();
    }

    /// The signed-in session's access token runs out: from now on the world refuses it.
    void sessionTokenExpires()
    {
        const QString expired = expiredAccessToken();
        bloc->add(AuthTokenRefreshed { expired });
        spinUntil([&] { return signedIn() && signedIn()->accessToken == expired; });
        emitted.clear();
    }

    /// The world's refusal of a token it does not take.
    FixtureResponse rejection() const
    {
        return world->answer({ .method = "GET",
            .path = QStringLiteral("/api/v1/accounts/my/"),
            .headers = { { "Authorization", "Bearer " + expiredAccessToken().toLatin1() } } });
    }

    /// What the world answers to the refresh `request`, its new access token noted.
    FixtureResponse refreshThroughTheWorld(const RecordedRequest& request)
    {
        const FixtureResponse answer = world->answer(request);
        const json::value body = jsonOf(answer.body);
        if (body.is_object() && body.as_object().contains("access"))
            refreshed.append(
                QString::fromStdString(std::string(body.as_object().at("access").as_string())));
        return answer;
    }

    /// This test's own endpoint: its path and the token it was called with when the world
    /// takes that token (it asks the world for the caller's account), the world's refusal
    /// otherwise. No endpoint of the world tells which token reached it.
    FixtureResponse echo(const RecordedRequest& request) const
    {
        const FixtureResponse account = world->answer({ .method = "GET",
            .path = QStringLiteral("/api/v1/accounts/my/"),
            .headers = request.headers });
        if (account.status != 200)
            return account;
        json::object body;
        body["path"] = toJsonString(request.path);
        body["token"] = toJsonString(QString::fromLatin1(request.header("authorization").mid(7)));
        return FixtureResponse::json(QByteArray::fromStdString(json::serialize(body)));
    }

    /// Requests under way at once, to echoPath + i; their outcomes as "ok <answer>" or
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
                        http->compose(HttpMethod::Get, echoPath + QString::number(i) + u'/'));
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
        world = std::make_unique<LoopbackWorld>();
        QVERIFY(world->start());
        server = &world->server;
        http = new HttpClient(this);
        http->setBaseUrl(server->baseUrl());
        patient = patientWithoutKit(*world);
        QVERIFY(!patient.email.isEmpty());
        refreshed.clear();
        server->on("POST", refreshPath,
            [this](const RecordedRequest& r) { return refreshThroughTheWorld(r); });
        server->on("GET", echoPath + u'*', [this](const RecordedRequest& r) { return echo(r); });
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
        world.reset();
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
        const AuthResult issued = issuedSignIn();
        if (present.contains("AccessToken"))
            secure->values.insert("AccessToken", issued.accessToken);
        if (present.contains("RefreshToken"))
            secure->values.insert("RefreshToken", issued.refreshToken);
        if (present.contains("User"))
            awaitTask(records->put(toJson(issued.user).as_object()));
        check();
        QCOMPARE(emitted, QList<AuthState> { AuthUnauthenticated {} });
        QVERIFY(server->requests().isEmpty());
    }

    void damagedUserRecordMeansSignedOut()
    {
        storeSignIn();
        awaitTask(records->put(json::object { { "email", 3 } }));
        check();
        QCOMPARE(emitted, QList<AuthState> { AuthUnauthenticated {} });
    }

    void refusingKeyringSignsOutWithAFailure()
    {
        storeSignIn();
        secure->failing = true;
        check();
        QCOMPARE(emitted, QList<AuthState> { AuthUnauthenticated {} });
        QCOMPARE(errors.shown.size(), 1);
    }

    void validStoredTokenIsUsedUnchanged()
    {
        const QString token = storeSignIn();
        check();
        QCOMPARE(emitted.size(), 1); // nothing before the last step
        QCOMPARE(signedIn()->accessToken, token);
        QCOMPARE(
            signedIn()->account.patientId(), sample::idOf(*patientRecordOf(*world, patient.email)));
        QVERIFY(server->requestsTo(refreshPath).isEmpty());
    }

    void expiredStoredTokenIsRefreshedOnceThenTheAccountRead()
    {
        storeSignIn(expiredAccessToken());
        const QString refresh = secure->values.value("RefreshToken");
        check();
        QCOMPARE(server->requestsTo(refreshPath).size(), 1);
        // Made in the initial state: the refresh request carries no token.
        QVERIFY(!server->requestsTo(refreshPath).value(0).hasHeader("authorization"));
        QCOMPARE(refreshed.size(), 1);
        const QString fresh = refreshed.first();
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
        storeSignIn(expiredAccessToken());
        secure->values.insert("RefreshToken", "revoked");
        check();
        QCOMPARE(emitted, QList<AuthState> { AuthUnauthenticated {} });
        QVERIFY(errors.shown.isEmpty());
        spinUntil([&] { return secure->values.isEmpty(); });
        QCOMPARE(awaitTask(records->get()), std::nullopt);
    }

    void failedAccountKeepsTheStoredSignIn()
    {
        storeSignIn();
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
        QVERIFY(!signedIn()->account.isKitActivated());
        // Meanwhile the patient's kit is activated.
        awaitTask(client->createPatientProfile(kitActivation(world->backend.kitCodes().value(0))));
        check(); // already signed in: returns at once
        spinUntil([&] { return !emitted.isEmpty(); });
        QCOMPARE(emitted.size(), 1);
        QVERIFY(signedIn()->account.isKitActivated());
    }

    void requestsCarryTheBearerOnlyWhileSignedIn()
    {
        QCOMPARE(sendThree().value(0), QStringLiteral("error cancelled")); // signed out: no refresh
        QVERIFY(!server->requestsTo(echoPath + "0/").value(0).hasHeader("authorization"));
        QVERIFY(server->requestsTo(refreshPath).isEmpty());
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
        const QString stored = secure->values.value("AccessToken");
        sessionTokenExpires();
        const QString old = signedIn()->accessToken;
        RecordedRequest heldRequest;
        int waitingAtRefresh = 0;
        // The world answers the refresh only once all three rejected requests wait for it.
        server->on("POST", refreshPath, [&](const RecordedRequest& r) {
            heldRequest = r;
            spinUntil([&] { return bloc->waitingForRefresh() == 3; });
            waitingAtRefresh = bloc->waitingForRefresh();
            return refreshThroughTheWorld(r);
        });
        QStringList outcomes(3);
        int done = 0;
        auto run = [&](int i) -> QCoro::Task<void> {
            try {
                const json::value v = co_await http->fetch<json::value>(
                    http->compose(HttpMethod::Get, echoPath + QString::number(i) + u'/'));
                outcomes[i] = QString::fromStdString(json::serialize(v));
            } catch (const HttpError& e) {
                outcomes[i] = QStringLiteral("error ") + HttpError::kindName(e.kind());
            }
            ++done;
        };
        auto a = run(0), b = run(1), c = run(2);
        spinUntil([&] { return done == 3; });
        QCOMPARE(waitingAtRefresh, 3);
        QCOMPARE(server->requestsTo(refreshPath).size(), 1);
        QCOMPARE(refreshed.size(), 1);
        const QString fresh = refreshed.first();
        // Made while signed in: the refresh request is an ordinary one, with the old token.
        QCOMPARE(heldRequest.header("authorization"), ("Bearer " + old).toUtf8());

        for (int i = 0; i < 3; ++i) {
            const QString path = echoPath + QString::number(i) + u'/';
            QVERIFY2(
                outcomes[i].contains(path) && outcomes[i].contains(fresh), qPrintable(outcomes[i]));
            QCOMPARE(server->requestsTo(path).size(), 2);
        }
        spinUntil([&] { return signedIn() && signedIn()->accessToken == fresh; });
        QCOMPARE(signedIn()->refreshToken, secure->values.value("RefreshToken"));
        // The stored access token is not rewritten by the interceptor's refresh.
        QCOMPARE(secure->values.value("AccessToken"), stored);
        QVERIFY(errors.shown.isEmpty());

        // The refresh was forgotten once it completed: a later rejection refreshes again.
        server->off("POST", refreshPath);
        sessionTokenExpires();
        QVERIFY(!sendThree().value(0).startsWith(u"error"));
        QCOMPARE(server->requestsTo(refreshPath).size(), 2);
    }

    void failedRefreshSignsOutOnceAndCancelsEveryWaiter()
    {
        signIn();
        sessionTokenExpires();
        // The back end rejects the refresh request itself with "token_not_valid" (the world
        // takes the session's refresh token).
        server->on("POST", refreshPath,
            FixtureResponse::json(
                R"({"detail":"Token is invalid or expired","code":"token_not_valid"})", 403));
        const QStringList outcomes = sendThree();
        QCOMPARE(
            outcomes, (QStringList { "error cancelled", "error cancelled", "error cancelled" }));
        QCOMPARE(server->requestsTo(refreshPath).size(), 1);
        spinUntil([&] { return std::holds_alternative<AuthUnauthenticated>(bloc->state()); });
        QCOMPARE(errors.shown.size(), 1);
        QCOMPARE(errors.shown[0].messages,
            QList<QString> { "Your session has expired. Please log in again." });
        spinUntil([&] { return secure->values.isEmpty(); });
        QCOMPARE(emitted, QList<AuthState> { AuthUnauthenticated {} });

        // After a new sign-in the next rejection makes a new refresh request.
        server->on(
            "POST", refreshPath, FixtureResponse::json(R"({"code":"token_not_valid"})", 403));
        signIn();
        sessionTokenExpires();
        sendThree();
        QCOMPARE(server->requestsTo(refreshPath).size(), 1);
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
        sessionTokenExpires();
        auto keyring = std::make_shared<Completion>();
        secure->removalGate = keyring;
        QList<FixtureReply> late;
        server->onDeferred(
            "GET", echoPath + u'*', [&](const RecordedRequest& r, FixtureReply reply) {
                if (r.path.section(u'/', 4, 4).toInt() >= 16)
                    late.append(reply);
                else
                    reply.send(rejection());
            });
        // The first refresh is held; any later one would be refused at once.
        std::optional<FixtureReply> refresh;
        server->onDeferred("POST", refreshPath, [&](const RecordedRequest&, FixtureReply reply) {
            if (!refresh)
                refresh = reply;
            else
                reply.send(rejection());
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
            reply.send(rejection());
        spinUntil([&] { return burst->done == 20; });
        QCOMPARE(burst->outcomes, QStringList(20, QStringLiteral("error cancelled")));
        QCOMPARE(server->requestsTo(refreshPath).size(), 1);
        QCOMPARE(errors.shown.size(), 1);
        QCOMPARE(errors.shown[0].messages, QList<QString> { shown });

        // Meanwhile a new request carries no token and starts no refresh.
        server->on("GET", echoPath + u'*', [this](const RecordedRequest& r) { return echo(r); });
        server->clearRequests();
        QCOMPARE(sendThree().value(0), QStringLiteral("error cancelled"));
        QVERIFY(!server->requestsTo(echoPath + "0/").value(0).hasHeader("authorization"));
        QVERIFY(server->requestsTo(refreshPath).isEmpty());
        QVERIFY(signedIn());

        keyring->complete();
        spinUntil([&] { return std::holds_alternative<AuthUnauthenticated>(bloc->state()); });
        QCOMPARE(emitted, QList<AuthState> { AuthUnauthenticated {} });
        QVERIFY(secure->values.isEmpty());
        QCOMPARE(errors.shown.size(), 1);

        // A new sign-in starts a new session with its token.
        signIn();
        QVERIFY(sendThree().value(0).startsWith(u"ok"));
        QCOMPARE(server->requestsTo(echoPath + "0/").value(0).header("authorization"),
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
        QVERIFY(server->requestsTo(refreshPath).isEmpty());
        QVERIFY(signedIn());
    }

    void textResultRejectionIsRefreshedToo()
    {
        signIn();
        sessionTokenExpires();
        // Kit activation has a text result; its 403 body is still recognised.
        const QString answer = awaitTask(
            client->createPatientProfile(kitActivation(world->backend.kitCodes().value(0))));
        const json::value body = jsonOf(answer.toUtf8());
        QVERIFY2(body.is_object() && body.as_object().contains("status")
                && body.as_object().at("status") == "success",
            qPrintable(answer));
        QCOMPARE(server->requestsTo(refreshPath).size(), 1);
        QCOMPARE(server->requestsTo("/api/v1/patients/").size(), 2);
    }

    void resentRequestThatFailsAgainGivesTheSecondError()
    {
        signIn();
        // Refused once as the world refuses a token past its time, and after the refresh again.
        int calls = 0;
        server->on("GET", "/api/v1/twice/", [&](const RecordedRequest&) {
            return ++calls == 1 ? rejection()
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
        QCOMPARE(server->requestsTo(refreshPath).size(), 1);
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
        const sample::SampleSignIn other = world->account(QStringLiteral("Doctor"));
        const qint64 otherId = sample::idOf(*world->world().accountByEmail(other.email));

        signIn();
        QCOMPARE(ended, 0);
        bloc->add(AuthTokenRefreshed { "another token" });
        spinUntil([&] { return signedIn() && signedIn()->accessToken == "another token"; });
        emitted.clear();
        bloc->add(AuthChanged { awaitTask(client->login(patient.email, patient.password)) });
        spinUntil([&] { return !emitted.isEmpty(); });
        QCOMPARE(ended, 0);

        bloc->add(AuthChanged { awaitTask(client->login(other.email, other.password)) });
        spinUntil([&] { return signedIn() && signedIn()->account.id == otherId; });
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
            { "a-secret", "r-secret", User { .pk = 5, .email = "ann@x.example" } },
            Account { .id = 5, .userType = "Patient" }));
        QVERIFY(signedInText.startsWith(u"AuthState.authenticated(user: User("));
        QVERIFY(!signedInText.contains(u"secret"));
    }
};

ZQV_GUILESS_TEST_MAIN(AuthBlocTest)
#include "auth_bloc_test.moc"
