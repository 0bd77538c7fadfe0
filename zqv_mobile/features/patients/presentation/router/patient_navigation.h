#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace zqv {

class StackRouter;

/// The patient routes the screens open, each a nested router holding the details route.
/// QML reads it as the singleton `PatientNavigation`.
class PatientNavigation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit PatientNavigation(QObject* parent = nullptr);

    /// Pushes on `router` (or the nearest one above that knows the route) the details of
    /// `patient`, a patient's QML view, which the details page shows while it loads the
    /// full record. False when the view does not read as a patient.
    Q_INVOKABLE bool openDetails(zqv::StackRouter* router, const QVariant& patient) const;

    /// Sets `router`'s stack to the details of the patient `patientId` alone: a patient
    /// account's own section.
    Q_INVOKABLE bool showOwnRecord(zqv::StackRouter* router, qint64 patientId) const;
};

} // namespace zqv
