/*
 * Fetches one patient's departments on each refresh: loading is emitted first, then loaded or
 * error once the client has answered.
 */
#include "features/patients/application/blocs/patient_departments/patient_departments_bloc.h"

#include "core/errors/future_extensions.h"
#include "features/patients/data/api/patients_client.h"

namespace zqv {

PatientDepartmentsBloc::PatientDepartmentsBloc(
    qint64 patientId, std::shared_ptr<PatientsClient> client)
    : Bloc(PatientDepartmentsInitial {})
    , m_patientId(patientId)
    , m_client(std::move(client))
{
    on<PatientDepartmentsRefreshRequested>(
        [this](PatientDepartmentsRefreshRequested) { return _refresh(); });
}

QCoro::Task<void> PatientDepartmentsBloc::_refresh()
{
    // Replaces departments loaded earlier, so they are not held during the request or after a
    // failed one.
    emit(PatientDepartmentsLoading {});
    Result<PatientDepartmentResponse> answer
        = co_await catchFailure(m_client->getDepartments(m_patientId));
    if (!answer) {
        emit(PatientDepartmentsError {});
        co_return;
    }
    // A patient without departments ends here too, as loaded with an empty list.
    emit(PatientDepartmentsLoaded { std::move(answer->departments) });
}

} // namespace zqv

#include "moc_patient_departments_bloc.cpp"
