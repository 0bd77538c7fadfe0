#pragma once

#include "core/blocs/bloc.h"
#include "features/patients/application/blocs/patient_disease_list/patient_disease_list_event.h"
#include "features/patients/application/blocs/patient_disease_list/patient_disease_list_state.h"

#include <memory>

namespace zqv {

class PatientsClient;

/// The diseases found for one patient, grouped by clinical evidence. A failed request is
/// shown in the error dialog and leaves the state loading.
class PatientDiseaseListBloc
    : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<PatientDiseaseListEvent, PatientDiseaseListState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its screen")

public:
    PatientDiseaseListBloc(qint64 patientId, std::shared_ptr<PatientsClient> client);

private:
    QCoro::Task<void> _started();

    qint64 m_patientId;
    std::shared_ptr<PatientsClient> m_client;
};

} // namespace zqv
