#include "core/network/http_client.h"
#include "core/services/crash_report_dsn.h"
#include "support/await_task.h"
#include "support/fixture_server.h"
#include "support/sample_backend.h"
#include "support/test_paths.h"

#include <QFile>
#include <QTest>

using namespace zqv;
using namespace zqv::test;

class SampleBackendTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loopbackSettingsKeepTheShape()
    {
        FixtureServer server;
        QVERIFY(server.start());
        SampleBackend backend(server);
        backend.install();

        QFile file(sourceDir() + QStringLiteral("/config/settings.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray settings = file.readAll();
        const auto original = boost::json::parse(settings.toStdString()).as_object();
        const auto generated
            = boost::json::parse(backend.loopbackSettings(settings).toStdString()).as_object();

        for (const auto& entry : original)
            QVERIFY2(generated.contains(entry.key()), entry.key().data());
        QCOMPARE(generated.at("links"), original.at("links"));
        const auto& origins = generated.at("apiOrigins").as_object();
        QCOMPARE(origins.size(), original.at("apiOrigins").as_object().size());
        for (const auto& origin : origins)
            QCOMPARE(QString::fromStdString(std::string(origin.value().as_string())), server.baseUrl());

        // The crash-report DSN leads to the sample back end's store endpoint.
        const auto dsn = CrashReportDsn::parse(
            QString::fromStdString(std::string(generated.at("crashReportDsn").as_string())));
        QVERIFY(dsn);
        HttpClient client;
        client.setBaseUrl(server.baseUrl());
        awaitTask(client.send(client.compose(HttpMethod::Post, dsn->endpoint.toString(), {},
                                             boost::json::parse(R"({"exception":{"values":[]}})"))));
        awaitTask(client.send(client.compose(HttpMethod::Get, QStringLiteral("/api/v1/"))));
    }
};

QTEST_GUILESS_MAIN(SampleBackendTest)
#include "sample_backend_test.moc"
