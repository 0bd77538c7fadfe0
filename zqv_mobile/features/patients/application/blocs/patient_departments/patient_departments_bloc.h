#pragma once

#include "core/blocs/bloc.h"
#include "features/patients/application/blocs/patient_departments/patient_departments_event.h"
#include "features/patients/application/blocs/patient_departments/patient_departments_state.h"

#include <memory>

namespace zqv {

class PatientsClient;

/// The departments of medicine of one patient with the diseases each tracks and the
/// variants counted for each. Every refresh starts again at loading.
class PatientDepartmentsBloc
    : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<PatientDepartmentsEvent, PatientDepartmentsState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its screen")

public:
    PatientDepartmentsBloc(qint64 patientId, std::shared_ptr<PatientsClient> client);

private:
    QCoro::Task<void> _refresh();

    qint64 m_patientId;
    std::shared_ptr<PatientsClient> m_client;
};

} // namespace zqv
