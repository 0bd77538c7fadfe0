// The sample back end as a program: serves the sample world on a loopback port until it is
// stopped, so that the application can be run and tried without the service.
//
//   zqv-sample-backend [--port N] [--settings-out FILE] [--settings-template FILE]
//
// Its refresh tokens are the same at every start, so an application that stays signed in
// against one port is signed in again after a restart of both.
#include "sample_backend.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

using namespace zqv::sample;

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

    SampleBackend backend;
    if (!backend.start(quint16(parser.value(QStringLiteral("port")).toUShort()))) {
        QTextStream(stderr) << "Cannot listen on 127.0.0.1" << Qt::endl;
        return 1;
    }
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

    QTextStream out(stdout);
    backend.setMailer([](const QString& email, const QString& link) {
        QTextStream(stdout) << "Mail to " << email << ": " << link << Qt::endl;
    });
    backend.setCrashLog([](const QString& summary) {
        QTextStream(stdout) << "Crash report received: " << summary << Qt::endl;
    });
    out << "Sample back end: " << backend.baseUrl() << Qt::endl;
    for (const SampleSignIn& signIn : backend.signIns())
        out << "Sample sign-in: " << signIn.email << " / " << signIn.password << " ("
            << signIn.userType << "; " << signIn.shows << ")" << Qt::endl;
    out << "Sample DNA kit codes to activate: " << backend.kitCodes().join(QStringLiteral(", "))
        << Qt::endl;
    const SampleBarcodes codes = backend.barcodes();
    // Each with a picture to open on another screen (or print) and show to the camera.
    const auto barcode = [&](const char* kind, const QString& code) {
        out << "Sample barcode of " << kind << ": " << code
            << " (picture to show to the camera: " << backend.barcodePictureUrl(code) << ")"
            << Qt::endl;
    };
    barcode("a catalogue product", codes.catalogueProduct);
    barcode("a vendor's product of a catalogue drug", codes.vendorProductOfDrug);
    barcode("a vendor's product of no drug", codes.vendorProductOfNoDrug);
    barcode("a product known nowhere", codes.unknown);
    for (const SampleSignIn& signIn : backend.signIns())
        if (const auto key = backend.confirmationKeyOf(signIn.email))
            out << "Sample link that confirms " << signIn.email
                << " (give it to the application as its argument): "
                << SampleBackend::confirmationLink(*key) << Qt::endl;
    out << "Sample mails (a registration's confirmation, a password reset, a resent "
           "confirmation) are written below as \"Mail to\" lines; give a mail's link to the "
           "application as its argument"
        << Qt::endl;
    return app.exec();
}
