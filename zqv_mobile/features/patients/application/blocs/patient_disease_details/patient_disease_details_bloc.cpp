/*
 * Fetches one disease of the patient per event and turns the answer into a state. The loading
 * state goes out before the request, and a counter shared by the running requests decides whose
 * answer may still change the state.
 */
#include "features/patients/application/blocs/patient_disease_details/patient_disease_details_bloc.h"

#include "core/errors/future_extensions.h"
#include "features/patients/data/api/patients_client.h"

namespace zqv {

PatientDiseaseDetailsBloc::PatientDiseaseDetailsBloc(
    qint64 patientId, std::shared_ptr<PatientsClient> client)
    : Bloc(PatientDiseaseDetailsInitial {})
    , m_patientId(patientId)
    , m_client(std::move(client))
{
    on<PatientDiseaseDetailsDiseaseRequested>(
        [this](PatientDiseaseDetailsDiseaseRequested e) { return _refreshRequested(e); });
}

QCoro::Task<void> PatientDiseaseDetailsBloc::_refreshRequested(
    PatientDiseaseDetailsDiseaseRequested event)
{
    // Each call keeps its own number while the member moves on: if request 1 is still waiting when
    // request 2 starts, the member is 2 and answer 1 is dropped.
    const quint64 request = ++m_latestRequest;
    emit(PatientDiseaseDetailsLoading {});
    Result<PatientDiseaseModel> answer
        = co_await catchFailure(m_client->getDisease(m_patientId, event.diseaseId), false);
    // Only the disease chosen last is shown, whichever answer arrives last.
    if (request != m_latestRequest)
        co_return;
    if (answer) {
        emit(PatientDiseaseDetailsLoaded { std::move(*answer) });
        co_return;
    }
    if (answer.error().code == QStringLiteral("404"))
        emit(PatientDiseaseDetailsNotFound {});
}

} // namespace zqv

#include "moc_patient_disease_details_bloc.cpp"
