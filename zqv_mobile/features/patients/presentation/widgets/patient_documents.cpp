/*
 * Lists a patient's documents for QML and opens the one tapped. rows() decodes the QML map into a
 * patient record and turns its documents into title, date and path entries. open() takes such a
 * path back, asks the client for the document's web address and hands that to the desktop only if
 * it passes the address check.
 */
#include "features/patients/presentation/widgets/patient_documents.h"

#include "core/di/app_container.h"
#include "core/errors/future_extensions.h"
#include "core/models/variant_decoding.h"
#include "core/network/web_address.h"
#include "features/patients/data/api/patients_client.h"
#include "features/patients/data/models/patient/patient.h"
#include "utils/string_extentions.h"

#include <QDesktopServices>
#include <QLocale>

namespace zqv {

namespace {

// Holds its own share of the client and its own copy of the path, as it runs on after open() has
// returned.
QCoro::Task<void> openDocument(
    std::shared_ptr<PatientsClient> client, qint64 patientId, QString path)
{
    auto call = catchFailure(client->getDocumentUrl(patientId, path));
    const Result<QString> answer = co_await std::move(call);
    if (!answer)
        co_return;
    // Cleaned and trimmed before parsing, so the address that is checked is the very one that is
    // opened.
    const QUrl address(cleanStringAnnotations(*answer).trimmed());
    if (isOpenableDocumentAddress(address))
        QDesktopServices::openUrl(address);
    else
        qWarning("A document's address is not an https page; it was not opened");
}

} // namespace

QList<DocumentModel> patientDocuments(const PatientModel& patient)
{
    QList<DocumentModel> rows;
    if (patient.report)
        rows.append(
            { QStringLiteral("My Report"), patient.report->createdTime, patient.report->url });
    // The questionnaire is a variant; one in any state but completed gives null here and adds no
    // row.
    if (const auto* completed = std::get_if<CompletedPatientQuestionnaire>(&patient.questionnaire))
        rows.append({ QStringLiteral("My Questionnaire"), completed->createdTime, completed->url });
    for (const ClinicalNote& note : patient.clinicalNotes)
        rows.append({ note.filename, note.createdAt, note.filepath });
    return rows;
}

QString documentDateLine(const QDateTime& date)
{
    // The locale is fixed, so month names and AM/PM do not follow the device's language.
    return QStringLiteral("Last Generated: ")
        + QLocale(QLocale::English, QLocale::UnitedStates)
              .toString(date, QStringLiteral("MMMM d, yyyy h:mm:ss AP"));
}

bool isOpenableDocumentAddress(const QUrl& address)
{
    return isPrivateWebAddress(address);
}

QVariantList PatientDocuments::rows(const QVariantMap& patient) const
{
    QVariantList rows;
    // The whole record is decoded before the first row is appended, so a decoding error gives an
    // empty list and not a partial one.
    try {
        for (const DocumentModel& row : patientDocuments(
                 fromVariant<PatientModel>(patient, "PatientDocuments", QStringLiteral("patient"))))
            rows.append(QVariantMap { { QStringLiteral("title"), row.title },
                { QStringLiteral("dateLine"), row.date ? documentDateLine(*row.date) : QString() },
                { QStringLiteral("path"), row.path.value_or(QString()) } });
    } catch (const DecodingError& error) {
        qWarning("The documents cannot be listed: %s", error.what());
    }
    return rows;
}

void PatientDocuments::open(qint64 patientId, const QString& path) const
{
    if (path.isEmpty())
        return;
    // Each tap asks again; the request outlives the tab when it closes meanwhile.
    openDocument(AppContainer::locator().get<PatientsClient>(), patientId, path);
}

} // namespace zqv

#include "moc_patient_documents.cpp"
