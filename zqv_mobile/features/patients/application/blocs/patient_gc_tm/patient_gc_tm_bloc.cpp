/*
 * Finds the physician with the configured e-mail among all those the back end lists. Each refresh
 * asks for the whole list again and ends in the physician found or in an error.
 */
#include "features/patients/application/blocs/patient_gc_tm/patient_gc_tm_bloc.h"

#include "core/errors/future_extensions.h"
#include "features/patients/data/api/patients_client.h"

#include <algorithm>

namespace zqv {

PatientGcTmBloc::PatientGcTmBloc(std::shared_ptr<PatientsClient> client, QString physicianEmail)
    : Bloc(PatientGcTmInitial {})
    , m_client(std::move(client))
    , m_physicianEmail(std::move(physicianEmail))
{
    on<PatientGcTmRefreshRequested>(
        [this](PatientGcTmRefreshRequested) { return _refreshRequested(); });
}

QCoro::Task<void> PatientGcTmBloc::_refreshRequested()
{
    emit(PatientGcTmLoading {});
    const Result<QList<PatientPhysician>> answer = co_await catchFailure(m_client->getPhysicians());
    if (!answer) {
        emit(PatientGcTmError {});
        co_return;
    }
    // The comparison respects letter case, so an address that differs only in capitals is not
    // found. With duplicates the first in the answer's order wins.
    const auto found = std::find_if(answer->begin(), answer->end(),
        [&](const PatientPhysician& physician) { return physician.email == m_physicianEmail; });
    if (found == answer->end())
        emit(PatientGcTmError { QStringLiteral("Couldn't generate telemedicine") });
    else
        emit(PatientGcTmLoaded { *found });
}

} // namespace zqv

#include "moc_patient_gc_tm_bloc.cpp"
