/*
 * Checks the request that deletes an account and the cubit that runs it, against a local server
 * and without a window. A call goes from DeleteAccountPageCubit through AccountClient and
 * HttpClient to a FixtureServer, whose deferred replies let a test look at the cubit while the
 * request is still out. Once the request has ended, well or badly, the cubit calls the sign-out
 * function it was built with, and failures arrive at the recording error handler. init() must
 * register that handler before a test runs, and cleanup() takes it away again.
 */
#include "core/errors/error_handler.h"
#include "core/errors/error_services.h"
#include "core/network/http_client.h"
#include "features/account/application/bloc/delete_account_page/delete_account_page_cubit.h"
#include "features/account/data/api/account_client.h"
#include "support/await_task.h"
#include "support/fixture_server.h"
#include "support/recording_error_handler.h"
#include "support/test_main.h"

#include "core/blocs/holder_ptr.h"

#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

// Stands where the root component shows the error dialog; keeps what it was given.
using zqv::test::RecordingErrorHandler;

} // namespace

class DeleteAccountPageCubitTest : public QObject {
    Q_OBJECT

    RecordingErrorHandler m_errors;

private Q_SLOTS:
    void init()
    {
        // The recorder lives as long as the test object, so errors from an earlier row would
        // otherwise be counted in this one.
        m_errors.shown.clear();
        provideFailureServices({ &m_errors, nullptr });
    }
    void cleanup() { provideFailureServices({}); }

    // Leaves the cubit out: awaitTask() runs the client's task to its end and hands back the body
    // of the answer.
    void clientSendsOneDeleteAndReturnsTheBody()
    {
        FixtureServer server;
        QVERIFY(server.start());
        server.on("DELETE", "/api/v1/accounts/my/", FixtureResponse::text("deleted"));
        HttpClient http;
        http.setBaseUrl(server.baseUrl());
        AccountClient client(http);
        QCOMPARE(awaitTask(client.deleteAccount()), QStringLiteral("deleted"));
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().first().method, QByteArray("DELETE"));
        QCOMPARE(server.requests().first().path, QStringLiteral("/api/v1/accounts/my/"));
    }

    // Status 0 is no HTTP status but marks the row without a connection. An empty shownCode means
    // that no error may be shown; "?" means that one must be shown, whose code is not compared.
    void signsOutAfterTheAnswerWhateverItIs_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shownCode");
        QTest::newRow("deleted") << 204 << QByteArray() << QString();
        QTest::newRow("deleted with text") << 200 << QByteArray("ok") << QString();
        QTest::newRow("refused") << 403 << QByteArray(R"({"detail":"Not allowed."})")
                                 << QStringLiteral("403");
        QTest::newRow("server error") << 500 << QByteArray("{}") << QStringLiteral("500");
        QTest::newRow("no connection") << 0 << QByteArray() << QStringLiteral("?");
    }
    void signsOutAfterTheAnswerWhateverItIs()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, shownCode);

        FixtureServer server;
        QVERIFY(server.start());
        // Holds the reply until the test sends it; while it has a value the request is unanswered.
        std::optional<FixtureReply> pending;
        server.onDeferred("DELETE", "/api/v1/accounts/my/",
            [&](const RecordedRequest&, FixtureReply reply) { pending = reply; });
        HttpClient http;
        // A port nobody listens on stands for a lost connection.
        http.setBaseUrl(status ? server.baseUrl() : QStringLiteral("http://127.0.0.1:1"));
        AccountClient client(http);

        // The sign-out function writes to these locals by reference, so they are declared before
        // the cubit and outlive it.
        int signOuts = 0;
        bool answeredBeforeSignOut = false;
        // A sign-out while the reply is still held records false. Without a connection there is no
        // reply to hold, so that row counts as answered at once.
        const auto cubit = own(new DeleteAccountPageCubit(client, [&] {
            ++signOuts;
            answeredBeforeSignOut = status == 0 || !pending;
        }));

        cubit->deleteAccount();
        // Already true when deleteAccount() returns, before the server has seen anything.
        QVERIFY(cubit->isDeleting());
        if (status) {
            spinUntil([&] { return pending.has_value(); });
            // Still waiting for the answer: not signed out yet, and a second confirmation
            // sends nothing.
            QCOMPARE(signOuts, 0);
            cubit->deleteAccount();
            // Emptied before the reply goes out, because the sign-out function reads it to tell
            // whether the answer came first.
            FixtureReply reply = *std::exchange(pending, std::nullopt);
            // The body decides the content type: the 403 row goes out as JSON, "ok" and the empty
            // body as text.
            reply.send(body.startsWith('{') ? FixtureResponse::json(body, status)
                                            : FixtureResponse::text(body, status));
        }
        spinUntil([&] { return signOuts > 0; });
        QCOMPARE(signOuts, 1);
        QVERIFY(answeredBeforeSignOut);
        QVERIFY(!cubit->isDeleting());
        // One request although deleteAccount() was called twice; none in the row without a
        // connection, whose call went to another port.
        QCOMPARE(server.requestsTo("/api/v1/accounts/my/").size(), status ? 1 : 0);

        if (shownCode.isEmpty()) {
            QVERIFY(m_errors.shown.isEmpty());
        } else {
            QCOMPARE(m_errors.shown.size(), 1);
            if (shownCode != u"?")
                QCOMPARE(m_errors.shown.first().code, std::optional<QString>(shownCode));
        }
    }

    void theDeletionOutlivesItsPage()
    {
        FixtureServer server;
        QVERIFY(server.start());
        std::optional<FixtureReply> pending;
        server.onDeferred("DELETE", "/api/v1/accounts/my/",
            [&](const RecordedRequest&, FixtureReply reply) { pending = reply; });
        HttpClient http;
        http.setBaseUrl(server.baseUrl());
        AccountClient client(http);
        int signOuts = 0;
        // The owner plays the page's part in keeping the cubit alive. The QPointer only watches
        // and turns null when the cubit is destroyed.
        auto owner = own(new DeleteAccountPageCubit(client, [&] { ++signOuts; }));
        const QPointer<DeleteAccountPageCubit> cubit = owner.get();
        cubit->deleteAccount();
        spinUntil([&] { return pending.has_value(); });
        // The page leaves the tree while the request is out.
        owner.reset();
        // Whatever the release has queued gets a chance to run before the cubit is checked to be
        // still there.
        QCoreApplication::processEvents();
        QVERIFY(cubit);
        // The sign-out must still happen, and happen once, though no page is left to see the
        // answer.
        pending->send(FixtureResponse::empty(204));
        spinUntil([&] { return signOuts > 0; });
        QCOMPARE(signOuts, 1);
        // With the request over nothing needs the cubit any longer, and it goes away without help
        // from the test.
        spinUntil([&] { return cubit.isNull(); });
    }
};

ZQV_GUILESS_TEST_MAIN(DeleteAccountPageCubitTest)
#include "delete_account_page_cubit_test.moc"
