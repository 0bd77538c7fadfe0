#pragma once

#include "core/blocs/bloc.h"
#include "features/patients/application/blocs/patient_disease_details/patient_disease_details_event.h"
#include "features/patients/application/blocs/patient_disease_details/patient_disease_details_state.h"

#include <memory>

namespace zqv {

class PatientsClient;

/// One disease of one patient with the patient's variants. A 404 becomes notFound without a
/// dialog; other failures are not reported here and leave the state loading. Of several
/// diseases asked for in quick succession, the one asked for last is shown, whichever answer
/// arrives last.
class PatientDiseaseDetailsBloc
    : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<PatientDiseaseDetailsEvent, PatientDiseaseDetailsState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its screen")

public:
    PatientDiseaseDetailsBloc(qint64 patientId, std::shared_ptr<PatientsClient> client);

private:
    QCoro::Task<void> _refreshRequested(PatientDiseaseDetailsDiseaseRequested event);

    qint64 m_patientId;
    std::shared_ptr<PatientsClient> m_client;
    quint64 m_latestRequest = 0;
};

} // namespace zqv
