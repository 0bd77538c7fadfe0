/*
 * Fetches one drug of the patient, unless the state already holds it, and turns the answer into a
 * state. The handler gets the state along with the event to make that check. Failures are sorted
 * here: a 404 becomes a state of its own, and the others go to the error handler.
 */
#include "features/patients/application/blocs/patient_drug_details/patient_drug_details_bloc.h"

#include "core/errors/error_services.h"
#include "core/errors/future_extensions.h"
#include "features/patients/data/api/patients_client.h"

namespace zqv {

PatientDrugDetailsBloc::PatientDrugDetailsBloc(
    qint64 patientId, std::shared_ptr<PatientsClient> client)
    : Bloc(PatientDrugDetailsInitial {})
    , m_patientId(patientId)
    , m_client(std::move(client))
{
    on<PatientDrugDetailsDrugRequested>(
        [this](PatientDrugDetailsDrugRequested e, PatientDrugDetailsState s) {
            return _refreshRequested(e, std::move(s));
        });
}

QCoro::Task<void> PatientDrugDetailsBloc::_refreshRequested(
    PatientDrugDetailsDrugRequested event, PatientDrugDetailsState seen)
{
    if (const auto* loaded = std::get_if<PatientDrugDetailsLoaded>(&seen);
        loaded && loaded->drug.id == event.drugId)
        co_return;
    emit(PatientDrugDetailsLoading {});
    // The `false` leaves reporting to the code below; otherwise a 404 would bring up the dialog
    // too.
    Result<PatientDrug> answer
        = co_await catchFailure(m_client->getDrug(m_patientId, event.drugId), false);
    if (answer) {
        emit(PatientDrugDetailsLoaded { std::move(*answer) });
        co_return;
    }
    if (answer.error().code == QStringLiteral("404")) {
        emit(PatientDrugDetailsNotFound {});
        co_return;
    }
    // There may be no error handler, in which case the failure is passed over silently.
    if (ErrorHandler* handler = resolveFailureServices().errorHandler)
        handler->handleError(answer.error());
}

} // namespace zqv

#include "moc_patient_drug_details_bloc.cpp"
