/*
 * Fetches the patient's diseases when started and publishes them in groups by clinical evidence.
 * The loading state goes out first, and the grouped list follows only if the request succeeds.
 */
#include "features/patients/application/blocs/patient_disease_list/patient_disease_list_bloc.h"

#include "core/errors/future_extensions.h"
#include "features/patients/application/group_results.h"
#include "features/patients/data/api/patients_client.h"

namespace zqv {

PatientDiseaseListBloc::PatientDiseaseListBloc(
    qint64 patientId, std::shared_ptr<PatientsClient> client)
    : Bloc(PatientDiseaseListInitial {})
    , m_patientId(patientId)
    , m_client(std::move(client))
{
    on<PatientDiseaseListStarted>([this](PatientDiseaseListStarted) { return _started(); });
}

QCoro::Task<void> PatientDiseaseListBloc::_started()
{
    emit(PatientDiseaseListLoading {});
    const Result<QList<PatientDiseaseList>> answer
        = co_await catchFailure(m_client->getDiseases(m_patientId));
    if (!answer)
        co_return;
    PatientDiseaseListLoaded loaded;
    // Rows with evidence A, B, A give two groups: A with the first and third row, then B with the
    // second. The answer is const, so the move takes the rows from the grouped result and not from
    // it.
    for (auto& [evidence, rows] :
        groupResults(*answer, [](const PatientDiseaseList& row) { return row.clinicalEvidence; }))
        loaded.diseases.append({ evidence, std::move(rows) });
    emit(std::move(loaded));
}

} // namespace zqv

#include "moc_patient_disease_list_bloc.cpp"
