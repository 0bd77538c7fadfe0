#pragma once

#include "features/patients/data/models/document_model.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace zqv {

struct PatientModel;

/// The rows of a patient's documents: the report, the completed questionnaire, then the
/// clinical notes in their order.
QList<DocumentModel> patientDocuments(const PatientModel& patient);

/// "Last Generated: " and the date and time in the English long form ("March 4, 2026
/// 3:07:09 PM"), in the time zone the back end sent.
QString documentDateLine(const QDateTime& date);

/// Whether an address the back end gave for a document may be opened: an https page only
/// (plain http on a loopback host), as a patient's documents must not travel in the clear.
bool isOpenableDocumentAddress(const QUrl& address);

/// The documents tab's rows and taps, for QML.
class PatientDocuments : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit PatientDocuments(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    /// [{ "title", "dateLine" (empty without a date), "path" (empty without one) }] for the
    /// patient record as QML holds it; none when the record cannot be read.
    Q_INVOKABLE QVariantList rows(const QVariantMap& patient) const;
    /// Asks the back end for the document's address and opens it; a row without a path does
    /// nothing. A failed request is shown; nothing is opened then.
    Q_INVOKABLE void open(qint64 patientId, const QString& path) const;
};

} // namespace zqv
