/*
 * Loads the details of a page's diseases in one request, then changes the selected one within the
 * loaded state. refresh() parses the page's text into an event, _load fetches and emits loaded or
 * error, and _selectDisease edits the loaded state without the client. After an error, selections
 * are dropped until a load succeeds.
 */
#include "features/patients/application/blocs/patient_departments_details/patient_departments_details_bloc.h"

#include "core/errors/future_extensions.h"
#include "features/patients/data/api/patients_client.h"

#include <QStringList>

namespace zqv {

PatientDepartmentsDetailsBloc::PatientDepartmentsDetailsBloc(
    qint64 patientId, std::shared_ptr<PatientsClient> client)
    : Bloc(PatientDepartmentsDetailsInitial {})
    , m_patientId(patientId)
    , m_client(std::move(client))
{
    on<PatientDepartmentsDetailsRefreshRequested>(
        [this](PatientDepartmentsDetailsRefreshRequested e) { return _load(std::move(e)); });
    on<PatientDepartmentsDetailsDiseaseSelected>(
        [this](
            PatientDepartmentsDetailsDiseaseSelected e) { return _selectDisease(std::move(e)); });
}

QList<qint64> PatientDepartmentsDetailsBloc::parseDiseaseIds(const QString& text)
{
    QList<qint64> ids;
    if (text.isEmpty())
        return ids;
    for (const QString& part : text.split(u',')) {
        bool ok = false;
        const qint64 id = part.toLongLong(&ok);
        // One bad part discards the ids already read: "3,x,5" gives none, and so does "3,", whose
        // last part is empty.
        if (!ok)
            return {};
        ids.append(id);
    }
    return ids;
}

void PatientDepartmentsDetailsBloc::refresh(
    const QString& departmentName, const QString& diseaseIds, qint64 selectedDiseaseId)
{
    add(PatientDepartmentsDetailsRefreshRequested {
        departmentName, parseDiseaseIds(diseaseIds), selectedDiseaseId });
}

QCoro::Task<void> PatientDepartmentsDetailsBloc::_load(
    PatientDepartmentsDetailsRefreshRequested event)
{
    // Catches text that did not parse as well as empty text, before any request is made.
    if (event.diseaseIds.isEmpty()) {
        emit(PatientDepartmentsDetailsError {});
        co_return;
    }
    QStringList ids;
    // Restores the form the ids were parsed from: {3, 5} is sent as "3,5".
    for (const qint64 id : event.diseaseIds)
        ids.append(QString::number(id));
    auto call = catchFailure(m_client->getDepartmentDetails(m_patientId, ids.join(u',')));
    // Nothing is emitted before this wait, so the previous state stays in place until the answer
    // arrives.
    const Result<PatientDepartmentDetailsResponse> answer = co_await std::move(call);
    if (!answer) {
        emit(PatientDepartmentsDetailsError {});
        co_return;
    }
    const auto& diseases = answer->diseases;
    const auto selected = std::ranges::find_if(diseases,
        [&](const PatientDepartmentDetailsDisease& d) { return d.id == event.selectedDiseaseId; });
    // A loaded state needs a selected disease, so an answer without it ends in error although the
    // request succeeded: diseases 3 and 5 with 7 selected, for example.
    if (selected == diseases.end()) {
        emit(PatientDepartmentsDetailsError {});
        co_return;
    }
    emit(PatientDepartmentsDetailsLoaded { *selected, diseases, event.departmentName });
}

QCoro::Task<void> PatientDepartmentsDetailsBloc::_selectDisease(
    PatientDepartmentsDetailsDiseaseSelected event)
{
    // Other states have no selection to change, so the event is dropped there.
    if (const auto* loaded = std::get_if<PatientDepartmentsDetailsLoaded>(&state())) {
        // The edit is made on a copy, which carries the disease list and department name over into
        // the new state.
        PatientDepartmentsDetailsLoaded next = *loaded;
        next.selectedDisease = std::move(event.disease);
        emit(std::move(next));
    }
    co_return;
}

} // namespace zqv

#include "moc_patient_departments_details_bloc.cpp"
