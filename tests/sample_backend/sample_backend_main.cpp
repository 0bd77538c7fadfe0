// The sample back end as a program: serves the sample data on a loopback port until it is
// stopped, so the application can be run and clicked through without the real service.
//
//   zqv-sample-backend [--port N] [--settings-out FILE] [--settings-template FILE]
//
// Its refresh tokens are the same at every start, so an application that stays signed in
// against one port is signed in again after a restart of both.
#include "support/fixture_server.h"
#include "support/sample_backend.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

using namespace zqv::test;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({ QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0: a free one)."),
        QStringLiteral("port"), QStringLiteral("0") });
    parser.addOption({ QStringLiteral("settings-out"),
        QStringLiteral("Write a settings file pointing at this back end."),
        QStringLiteral("file") });
    parser.addOption({ QStringLiteral("settings-template"),
        QStringLiteral("Settings file whose other keys are kept."), QStringLiteral("file") });
    parser.process(app);

    FixtureServer server;
    if (!server.start(quint16(parser.value(QStringLiteral("port")).toUShort()))) {
        QTextStream(stderr) << "Cannot listen on 127.0.0.1" << Qt::endl;
        return 1;
    }
    SampleBackend backend(server);
    backend.install();

    QTextStream out(stdout);
    if (parser.isSet(QStringLiteral("settings-out"))) {
        QByteArray templateJson;
        if (parser.isSet(QStringLiteral("settings-template"))) {
            QFile file(parser.value(QStringLiteral("settings-template")));
            if (file.open(QIODevice::ReadOnly))
                templateJson = file.readAll();
        }
        QSaveFile file(parser.value(QStringLiteral("settings-out")));
        if (!file.open(QIODevice::WriteOnly)
            || file.write(backend.loopbackSettings(templateJson)) < 0 || !file.commit()) {
            QTextStream(stderr) << "Cannot write the settings file" << Qt::endl;
            return 1;
        }
    }

    out << "Sample back end: " << server.baseUrl() << Qt::endl;
    if (backend.signIns().isEmpty()) {
        out << "Sample sign-in: none yet (the sample data has no accounts)" << Qt::endl;
    } else {
        for (const SampleSignIn& signIn : backend.signIns())
            out << "Sample sign-in: " << signIn.email << " / " << signIn.password << " ("
                << signIn.userType << ")" << Qt::endl;
    }
    QStringList kits;
    for (const char* kit : SampleBackend::sampleKits)
        kits << QString::fromLatin1(kit);
    out << "Sample unconfirmed sign-in: " << SampleBackend::unconfirmedEmail << " / "
        << SampleBackend::unconfirmedPassword << Qt::endl
        << "Sample link that confirms it (give it to the application as its argument): "
        << AccountFormsBackend::confirmationLink(QString::fromLatin1(SampleBackend::unconfirmedKey))
        << Qt::endl;
    // The mails of this run (a registration's confirmation, a password reset) go to the log.
    backend.accountForms().setMailer([](const QString& email, const QString& link) {
        QTextStream(stdout) << "Mail to " << email << ": " << link << Qt::endl;
    });
    out << "Sample DNA kit codes to activate: " << kits.join(QStringLiteral(", ")) << Qt::endl;
    const DrugsBackend::SampleBarcodes codes = backend.drugs().sampleBarcodes();
    out << "Sample barcode of a catalogue product: " << codes.catalogueProduct << Qt::endl
        << "Sample barcode of a vendor product of a drug: " << codes.vendorProductWithDrug
        << Qt::endl
        << "Sample barcode of a vendor product of no drug: " << codes.vendorProductWithoutDrug
        << Qt::endl
        << "Sample barcode known nowhere: " << codes.unknown << Qt::endl;
    return app.exec();
}
