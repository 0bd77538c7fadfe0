/*
 * Answers each refresh request with the loading state, without calling any client.
 */
#include "features/patients/application/blocs/patient_dashboard/patient_dashboard_bloc.h"

namespace zqv {

PatientDashboardBloc::PatientDashboardBloc()
    : Bloc(PatientDashboardInitial {})
{
    on<PatientDashboardRefreshRequested>(
        [this](PatientDashboardRefreshRequested) -> QCoro::Task<void> {
            emit(PatientDashboardLoading {});
            // Makes the lambda a coroutine; without it no task would be returned.
            co_return;
        });
}

} // namespace zqv

#include "moc_patient_dashboard_bloc.cpp"
