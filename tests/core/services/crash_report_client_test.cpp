/*
 * Checks how a DSN is turned into a report endpoint and key, and how captured exceptions are
 * delivered. The delivery tests run a fixture server on the loopback address, build a client whose
 * DSN points at it, await the capture tasks and then inspect the recorded requests. Reports go out
 * in the order they were captured, and a capture task finishes even when its delivery fails or
 * gets no answer in time.
 */
#include "core/services/crash_report_client.h"
#include "support/await_task.h"
#include "support/fixture_server.h"
#include "support/test_main.h"

#include <QTest>

using namespace zqv;
using namespace zqv::test;

class CrashReportClientTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dsn_data()
    {
        QTest::addColumn<QString>("dsn");
        QTest::addColumn<QString>("endpoint"); // empty: not usable
        QTest::addColumn<QString>("key");

        // The user part of the DSN is the key and the last path segment the project, so project 42
        // gives the path /api/42/store/.
        QTest::newRow("https") << "https://abc123@reports.example.com/42"
                               << "https://reports.example.com/api/42/store/"
                               << "abc123";
        // What precedes the project is kept as a prefix: /relay/42/ becomes /relay/api/42/store/.
        // The port is kept and the trailing slash does not count as an empty project.
        QTest::newRow("port and path prefix")
            << "https://k@reports.example.com:8443/relay/42/"
            << "https://reports.example.com:8443/relay/api/42/store/"
            << "k";
        // Plain http is accepted for the loopback address, which the delivery tests below rely on;
        // the next row shows it refused for another host.
        QTest::newRow("loopback http") << "http://k@127.0.0.1:9000/1"
                                       << "http://127.0.0.1:9000/api/1/store/"
                                       << "k";
        QTest::newRow("plain http elsewhere refused") << "http://k@reports.example.com/42"
                                                      << ""
                                                      << "";
        QTest::newRow("no key") << "https://reports.example.com/42"
                                << ""
                                << "";
        QTest::newRow("no project") << "https://k@reports.example.com/"
                                    << ""
                                    << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        QTest::newRow("other scheme") << "ftp://k@reports.example.com/42"
                                      << ""
                                      << "";
    }

    void dsn()
    {
        QFETCH(QString, dsn);
        QFETCH(QString, endpoint);
        QFETCH(QString, key);
        const auto parsed = CrashReportDsn::parse(dsn);
        // An empty expected endpoint stands for a DSN that parse() rejects by returning no value.
        QCOMPARE(parsed.has_value(), !endpoint.isEmpty());
        if (parsed) {
            QCOMPARE(parsed->endpoint.toString(), endpoint);
            QCOMPARE(parsed->publicKey, key);
        }
    }

    void reportsAreQueuedAndCarryRouteNames()
    {
        FixtureServer server;
        QVERIFY(server.start());
        server.on("POST", QStringLiteral("/api/3/store/"), FixtureResponse::json(R"({"id":"1"})"));
        // Project 3 in this DSN has to match the /api/3/store/ route registered above, and the
        // user part is the key looked for in the header.
        CrashReportClient client(QStringLiteral("http://key@127.0.0.1:%1/3").arg(server.port()));
        QVERIFY(client.isEnabled());

        // Breadcrumbs are added before the capture, since the first report is expected to carry
        // both, oldest first.
        client.addNavigationBreadcrumb(QStringLiteral("PatientsListRoute"));
        client.addNavigationBreadcrumb(QStringLiteral("PatientDetailsRoute"));
        // Both reports are captured before either is awaited, so the second is handed in while the
        // first may still be on its way.
        auto first = client.captureException({ QStringLiteral("zqv::DecodingError"),
            QStringLiteral("first"), boost::stacktrace::stacktrace() });
        auto second = client.captureException({ QStringLiteral("std::logic_error"),
            QStringLiteral("second"), boost::stacktrace::stacktrace() });
        awaitTask(std::move(first));
        awaitTask(std::move(second));

        const auto reports = server.requests();
        QCOMPARE(reports.size(), 2);
        QCOMPARE(reports[0].header("x-sentry-auth").contains("sentry_key=key"), true);
        // Held in a variable because exception and crumbs below are references into it.
        const auto event = reports[0].json();
        const auto& exception = event.at("exception").at("values").at(0);
        QCOMPARE(exception.at("value").as_string(), "first");
        QCOMPARE(
            reports[1].json().at("exception").at("values").at(0).at("value").as_string(), "second");
        const auto& crumbs = event.at("breadcrumbs").at("values").as_array();
        QCOMPARE(crumbs.size(), 2u);
        QCOMPARE(crumbs[0].at("data").at("to").as_string(), "PatientsListRoute");
        QCOMPARE(crumbs[1].at("data").at("to").as_string(), "PatientDetailsRoute");
        // The target route name is the sole entry in the data, so no route arguments travel with
        // the report.
        QCOMPARE(crumbs[1].at("data").as_object().size(), 1u);
        QVERIFY(!exception.at("stacktrace").at("frames").as_array().empty());
    }

    void failedDeliveryCompletes()
    {
        FixtureServer server;
        QVERIFY(server.start());
        server.on("POST", QStringLiteral("/api/3/store/"), FixtureResponse::json("{}", 500));
        CrashReportClient client(QStringLiteral("http://key@127.0.0.1:%1/3").arg(server.port()));
        // The server answers 500, yet the task completes without throwing, and by then exactly one
        // request has been made: the failed report was not sent again.
        awaitTask(client.captureException({ QStringLiteral("x"), QStringLiteral("y"), {} }));
        QCOMPARE(server.requests().size(), 1);
    }

    void silentServiceIsGivenUp()
    {
        // The service accepts the connection and never answers the first report.
        FixtureServer server;
        QVERIFY(server.start());
        // Keeps the reply to the first report unanswered for the whole test.
        QList<FixtureReply> held;
        server.onDeferred("POST", QStringLiteral("/api/3/store/"),
            [&](const RecordedRequest& r, FixtureReply reply) {
                // Replies are chosen by the exception text, so the result does not depend on how
                // many requests arrive.
                if (r.json().at("exception").at("values").at(0).at("value") == "first")
                    held.append(reply);
                else
                    reply.send(FixtureResponse::json(R"({"id":"2"})"));
            });
        CrashReportClient client(QStringLiteral("http://key@127.0.0.1:%1/3").arg(server.port()));
        // A short limit keeps the test quick: the first task ends after about 300 ms instead of
        // the client's usual wait.
        client.setDeliveryTimeout(std::chrono::milliseconds(300));
        auto first = client.captureException({ QStringLiteral("x"), QStringLiteral("first"), {} });
        auto second
            = client.captureException({ QStringLiteral("x"), QStringLiteral("second"), {} });
        awaitTask(std::move(first)); // given up
        // The report queued behind it still goes out.
        awaitTask(std::move(second));
        QVERIFY(client.isIdle());
        const auto reports = server.requests();
        QVERIFY(!reports.isEmpty());
        // The last request is checked rather than the total count: what matters is that the second
        // report got through after the first was given up.
        QCOMPARE(reports.last().json().at("exception").at("values").at(0).at("value").as_string(),
            "second");
    }

    void withoutDsnOnlyLogs()
    {
        CrashReportClient client(QString {});
        QVERIFY(!client.isEnabled());
        // A disabled client still returns a task that completes, so callers need not check
        // isEnabled() before capturing.
        awaitTask(client.captureException({ QStringLiteral("x"), QStringLiteral("y"), {} }));
    }
};

ZQV_GUILESS_TEST_MAIN(CrashReportClientTest)
#include "crash_report_client_test.moc"
