#pragma once

#include "core/blocs/bloc.h"
#include "features/patients/application/blocs/patient_dashboard/patient_dashboard_event.h"
#include "features/patients/application/blocs/patient_dashboard/patient_dashboard_state.h"

namespace zqv {

/// The patient dashboard's state: a refresh only ever reaches loading.
class PatientDashboardBloc
    : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<PatientDashboardEvent, PatientDashboardState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its screen")

public:
    PatientDashboardBloc();
};

} // namespace zqv
