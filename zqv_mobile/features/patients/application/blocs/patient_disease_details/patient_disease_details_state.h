/*
 * The stages of showing one disease: nothing asked yet, waiting, the record, or a record that does
 * not exist. Only the loaded stage carries data, so a reader must check which alternative is held
 * before using the disease.
 */
#pragma once

#include "core/models/value_record.h"
#include "features/patients/data/models/patient_disease/patient_disease.h"

namespace zqv {

struct PatientDiseaseDetailsInitial {
    ZQV_EMPTY_SUM_CASE(PatientDiseaseDetailsInitial, "PatientDiseaseDetailsState", "initial")
};

// Replaces a disease shown before, so the earlier record is gone from the state while a new one is
// fetched.
struct PatientDiseaseDetailsLoading {
    ZQV_EMPTY_SUM_CASE(PatientDiseaseDetailsLoading, "PatientDiseaseDetailsState", "loading")
};

struct PatientDiseaseDetailsLoaded {
    PatientDiseaseModel disease;
    ZQV_SUM_CASE(PatientDiseaseDetailsLoaded, "PatientDiseaseDetailsState", "loaded")
    ZQV_FIELDS(field("disease", nullptr, &PatientDiseaseDetailsLoaded::disease))
};

/// The back end has no such disease for this patient.
struct PatientDiseaseDetailsNotFound {
    ZQV_EMPTY_SUM_CASE(PatientDiseaseDetailsNotFound, "PatientDiseaseDetailsState", "notFound")
};

using PatientDiseaseDetailsState = std::variant<PatientDiseaseDetailsInitial,
    PatientDiseaseDetailsLoading, PatientDiseaseDetailsLoaded, PatientDiseaseDetailsNotFound>;

} // namespace zqv
