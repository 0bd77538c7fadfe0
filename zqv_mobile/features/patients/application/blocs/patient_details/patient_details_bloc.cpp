/*
 * Shows one patient first from the record at hand, then from the full record fetched by id. The
 * constructor picks the starting state, a load event runs `_load`, and its answer replaces the
 * state with the full record or an error. The header texts are derived from the current state on
 * each read, so they follow whichever record that state holds.
 */
#include "features/patients/application/blocs/patient_details/patient_details_bloc.h"

#include "core/errors/future_extensions.h"
#include "features/patients/data/api/patients_client.h"

namespace zqv {

std::optional<Patient> patientOf(const PatientDetailsState& state)
{
    if (const auto* preloaded = std::get_if<PatientDetailsPreloaded>(&state))
        return preloaded->patient;
    // The full record is wrapped into the common `Patient` type, so callers treat both states
    // alike.
    if (const auto* loaded = std::get_if<PatientDetailsLoaded>(&state))
        return Patient(loaded->patient);
    return std::nullopt;
}

PatientDetailsBloc::PatientDetailsBloc(
    qint64 patientId, std::optional<Patient> patient, std::shared_ptr<PatientsClient> client)
    : Bloc(patient ? PatientDetailsState(PatientDetailsPreloaded { std::move(*patient) })
                   : PatientDetailsState(PatientDetailsInitial {}))
    , m_patientId(patientId)
    , m_client(std::move(client))
{
    on<PatientDetailsLoad>([this](PatientDetailsLoad) { return _load(); });
}

QVariantMap PatientDetailsBloc::header() const
{
    const std::optional<Patient> patient = patientOf(state());
    // After a failed load the error state holds no record, so the texts vanish even if a preloaded
    // patient was shown before.
    if (!patient)
        return {};
    const PatientCommon common = patientCommon(*patient);
    return {
        { QStringLiteral("fullName"), fullName(*patient) },
        { QStringLiteral("sku"), formattedSku(*patient) },
        { QStringLiteral("phone"), common.phoneNumber.value_or(QString()) },
        { QStringLiteral("email"), common.email },
        { QStringLiteral("dateOfBirth"),
            common.dateOfBirth ? common.dateOfBirth->toString(QStringLiteral("MM/dd/yyyy"))
                               : QString() },
    };
}

QCoro::Task<void> PatientDetailsBloc::_load()
{
    Result<PatientModel> answer = co_await catchFailure(m_client->get(m_patientId));
    if (!answer) {
        emit(PatientDetailsError {});
        co_return;
    }
    emit(PatientDetailsLoaded { std::move(*answer), PatientDetailsMode::main });
}

} // namespace zqv

#include "moc_patient_details_bloc.cpp"
