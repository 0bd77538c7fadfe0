#pragma once

#include "core/models/value_record.h"
#include "features/patients/data/enums/analysis_status.h"
#include "features/patients/data/enums/patient_filter_mode.h"

namespace zqv {

/// The patient list's one criterion: the chosen mode and at most one of a name text, a
/// disease, a drug or a status (each list holds at most one id or status).
struct PatientsSearchState {
    PatientFilterMode mode = PatientFilterMode::name;
    QString searchTerm;
    QList<qint64> diseaseIds;
    QList<qint64> drugIds;
    QList<AnalysisStatus> statuses;

    /// No criterion is set; the mode does not count.
    bool isEmpty() const
    {
        return searchTerm.isEmpty() && diseaseIds.isEmpty() && drugIds.isEmpty()
            && statuses.isEmpty();
    }

    ZQV_RECORD(PatientsSearchState)
    ZQV_FIELDS(field("mode", nullptr, &PatientsSearchState::mode),
        field("searchTerm", nullptr, &PatientsSearchState::searchTerm),
        field("diseaseIds", nullptr, &PatientsSearchState::diseaseIds),
        field("drugIds", nullptr, &PatientsSearchState::drugIds),
        field("statuses", nullptr, &PatientsSearchState::statuses))
};

} // namespace zqv
