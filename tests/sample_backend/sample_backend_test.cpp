#include "core/blocs/deep_link/deep_link_parser.h"
#include "core/network/http_client.h"
#include "core/services/crash_report_dsn.h"
#include "support/await_task.h"
#include "support/fixture_server.h"
#include "support/sample_backend.h"
#include "support/test_main.h"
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
            QCOMPARE(
                QString::fromStdString(std::string(origin.value().as_string())), server.baseUrl());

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

    // The links the sample back end prints for its mails open the pages they are for, in
    // an application built against it, with keys that work.
    void mailedLinksOpenTheirPages()
    {
        FixtureServer server;
        QVERIFY(server.start());
        SampleBackend backend(server);
        backend.install();
        QStringList mailed;
        backend.accountForms().setMailer(
            [&](const QString&, const QString& link) { mailed.append(link); });
        const QStringList hosts = linkHostsFromSettings(backend.loopbackSettings());

        const auto confirmation
            = deepLinkRequest(QUrl(AccountFormsBackend::confirmationLink(
                                  QString::fromLatin1(SampleBackend::unconfirmedKey))),
                hosts);
        QVERIFY(confirmation);
        const auto* confirm = std::get_if<EmailConfirmationRequested>(&*confirmation);
        QVERIFY(confirm);
        QCOMPARE(confirm->token, QString::fromLatin1(SampleBackend::unconfirmedKey));

        const QString email = backend.signIns().first().email;
        HttpClient client;
        client.setBaseUrl(server.baseUrl());
        boost::json::object body;
        body["email"] = email.toStdString();
        awaitTask(client.send(client.compose(
            HttpMethod::Post, QStringLiteral("/api/v1/auth/password/reset/"), {}, body)));
        QCOMPARE(mailed.size(), 1);
        const auto reset = deepLinkRequest(QUrl(mailed.first()), hosts);
        QVERIFY(reset);
        const auto* resetRequest = std::get_if<ForgotPasswordRequested>(&*reset);
        QVERIFY(resetRequest);
        const ResetLink link = backend.accountForms().resetLinkOf(email);
        QCOMPARE(resetRequest->uid, link.uid);
        QCOMPARE(resetRequest->token, link.token);
    }
};

ZQV_GUILESS_TEST_MAIN(SampleBackendTest)
#include "sample_backend_test.moc"
