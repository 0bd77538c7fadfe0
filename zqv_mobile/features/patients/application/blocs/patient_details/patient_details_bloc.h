#pragma once

#include "core/blocs/bloc.h"
#include "features/patients/application/blocs/patient_details/patient_details_event.h"
#include "features/patients/application/blocs/patient_details/patient_details_state.h"

#include <memory>

namespace zqv {

class PatientsClient;

/// One patient of the details screen: the record it was opened with, then the full record.
/// No state is emitted while a load waits; the last answer to arrive decides.
class PatientDetailsBloc
    : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<PatientDetailsEvent, PatientDetailsState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its screen")
    /// A number for QML, whose type files know no 64-bit integer (ids stay exact below 2^53).
    Q_PROPERTY(double patientId READ patientId CONSTANT FINAL)
    /// The header's texts while there is a patient ({} otherwise): fullName, sku, phone,
    /// email and dateOfBirth ("MM/dd/yyyy", empty when unknown).
    Q_PROPERTY(QVariantMap header READ header NOTIFY stateChanged FINAL)

public:
    PatientDetailsBloc(
        qint64 patientId, std::optional<Patient> patient, std::shared_ptr<PatientsClient> client);

    qint64 patientId() const { return m_patientId; }
    QVariantMap header() const;

private:
    QCoro::Task<void> _load();

    qint64 m_patientId;
    std::shared_ptr<PatientsClient> m_client;
};

} // namespace zqv
