#pragma once

#include "core/blocs/bloc.h"
#include "features/patients/application/blocs/patient_drug_details/patient_drug_details_event.h"
#include "features/patients/application/blocs/patient_drug_details/patient_drug_details_state.h"

#include <memory>

namespace zqv {

class PatientsClient;

/// One drug of one patient with its phenotypes. Asking for the drug already shown does
/// nothing; a 404 becomes notFound without a dialog, other failures are shown and leave the
/// state loading.
class PatientDrugDetailsBloc
    : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<PatientDrugDetailsEvent, PatientDrugDetailsState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its screen")

public:
    PatientDrugDetailsBloc(qint64 patientId, std::shared_ptr<PatientsClient> client);

private:
    QCoro::Task<void> _refreshRequested(
        PatientDrugDetailsDrugRequested event, PatientDrugDetailsState seen);

    qint64 m_patientId;
    std::shared_ptr<PatientsClient> m_client;
};

} // namespace zqv
