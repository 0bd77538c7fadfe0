/*
 * The inputs of the patient search, one value type per action, joined in one variant. Each carries
 * just what its handler in PatientsSearchBloc writes into the state, and clear carries nothing. A
 * new input needs its struct, an entry in the variant and a handler in the bloc's constructor.
 */
#pragma once

#include "core/models/value_record.h"
#include "features/patients/data/enums/analysis_status.h"
#include "features/patients/data/enums/patient_filter_mode.h"

namespace zqv {

struct PatientsSearchChangeMode {
    PatientFilterMode mode = PatientFilterMode::name;
    ZQV_SUM_CASE(PatientsSearchChangeMode, "PatientsSearchEvent", "changeMode")
    ZQV_FIELDS(field("mode", nullptr, &PatientsSearchChangeMode::mode))
};

struct PatientsSearchSearch {
    // The last macro argument names the text member, which the bloc reads as e.term.
    ZQV_TEXT_SUM_CASE(PatientsSearchSearch, "PatientsSearchEvent", "search", term)
};

struct PatientsSearchDiseaseSelected {
    // One id, not a list; the bloc wraps it, so picks do not add up.
    qint64 diseaseId = 0;
    ZQV_SUM_CASE(PatientsSearchDiseaseSelected, "PatientsSearchEvent", "diseaseSelected")
    ZQV_FIELDS(field("diseaseId", nullptr, &PatientsSearchDiseaseSelected::diseaseId))
};

struct PatientsSearchDrugSelected {
    qint64 drugId = 0;
    ZQV_SUM_CASE(PatientsSearchDrugSelected, "PatientsSearchEvent", "drugSelected")
    ZQV_FIELDS(field("drugId", nullptr, &PatientsSearchDrugSelected::drugId))
};

struct PatientsSearchStatusSelected {
    AnalysisStatus status = AnalysisStatus::awaitingSample;
    ZQV_SUM_CASE(PatientsSearchStatusSelected, "PatientsSearchEvent", "statusSelected")
    ZQV_FIELDS(field("status", nullptr, &PatientsSearchStatusSelected::status))
};

struct PatientsSearchClear {
    ZQV_EMPTY_SUM_CASE(PatientsSearchClear, "PatientsSearchEvent", "clear")
};

using PatientsSearchEvent
    = std::variant<PatientsSearchChangeMode, PatientsSearchSearch, PatientsSearchDiseaseSelected,
        PatientsSearchDrugSelected, PatientsSearchStatusSelected, PatientsSearchClear>;

} // namespace zqv
