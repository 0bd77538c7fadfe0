#pragma once

#include "core/blocs/bloc.h"
#include "features/patients/application/blocs/patient_gc_tm/patient_gc_tm_event.h"
#include "features/patients/application/blocs/patient_gc_tm/patient_gc_tm_state.h"

#include <memory>

namespace zqv {

class PatientsClient;

/// The telemedicine physician: the first of the back end's physicians whose e-mail is
/// exactly the configured address.
class PatientGcTmBloc : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<PatientGcTmEvent, PatientGcTmState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its screen")

public:
    PatientGcTmBloc(std::shared_ptr<PatientsClient> client, QString physicianEmail);

private:
    QCoro::Task<void> _refreshRequested();

    std::shared_ptr<PatientsClient> m_client;
    QString m_physicianEmail;
};

} // namespace zqv
