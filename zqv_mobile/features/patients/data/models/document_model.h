#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace zqv {

/// One row of a patient's documents list, built by the patient screens from a PatientModel.
/// `path` goes to PatientsClient::getDocumentUrl when the row is opened.
struct DocumentModel {
    QString title;
    std::optional<QDateTime> date;
    std::optional<QString> path;
};

} // namespace zqv
