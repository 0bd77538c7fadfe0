#pragma once

#include "core/blocs/bloc.h"
#include "features/patients/application/blocs/patient_departments_details/patient_departments_details_event.h"
#include "features/patients/application/blocs/patient_departments_details/patient_departments_details_state.h"

#include <memory>

namespace zqv {

class PatientsClient;

/// One department of one patient, one of its diseases at a time: every chosen disease's
/// categories come with the one request, so choosing another asks nothing.
class PatientDepartmentsDetailsBloc
    : ZQV_HOLDER_BASE(
          zqv::BlocBase, Bloc<PatientDepartmentsDetailsEvent, PatientDepartmentsDetailsState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the department details page")

public:
    PatientDepartmentsDetailsBloc(qint64 patientId, std::shared_ptr<PatientsClient> client);

    /// The disease ids of a page's arguments: decimal numbers joined by ","; an empty text
    /// gives none. A part that is not a number gives none at all, as the page cannot tell
    /// which diseases were meant.
    static QList<qint64> parseDiseaseIds(const QString& text);

    /// Sends `refreshRequested` for a page's arguments.
    Q_INVOKABLE void refresh(
        const QString& departmentName, const QString& diseaseIds, qint64 selectedDiseaseId);

private:
    QCoro::Task<void> _load(PatientDepartmentsDetailsRefreshRequested event);
    QCoro::Task<void> _selectDisease(PatientDepartmentsDetailsDiseaseSelected event);

    qint64 m_patientId;
    std::shared_ptr<PatientsClient> m_client;
};

} // namespace zqv
