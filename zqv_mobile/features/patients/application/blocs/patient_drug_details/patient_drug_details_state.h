/*
 * The stages of showing one drug: nothing asked yet, waiting, the record, or a record that does
 * not exist. Only the loaded stage carries data.
 */
#pragma once

#include "core/models/value_record.h"
#include "features/patients/data/models/patient_drug/patient_drug.h"

namespace zqv {

struct PatientDrugDetailsInitial {
    ZQV_EMPTY_SUM_CASE(PatientDrugDetailsInitial, "PatientDrugDetailsState", "initial")
};

struct PatientDrugDetailsLoading {
    ZQV_EMPTY_SUM_CASE(PatientDrugDetailsLoading, "PatientDrugDetailsState", "loading")
};

// The id inside `drug` is what a later request is compared with, so it must be the id the drug was
// asked for by.
struct PatientDrugDetailsLoaded {
    PatientDrug drug;
    ZQV_SUM_CASE(PatientDrugDetailsLoaded, "PatientDrugDetailsState", "loaded")
    ZQV_FIELDS(field("drug", nullptr, &PatientDrugDetailsLoaded::drug))
};

/// The back end has no such drug for this patient.
struct PatientDrugDetailsNotFound {
    ZQV_EMPTY_SUM_CASE(PatientDrugDetailsNotFound, "PatientDrugDetailsState", "notFound")
};

using PatientDrugDetailsState = std::variant<PatientDrugDetailsInitial, PatientDrugDetailsLoading,
    PatientDrugDetailsLoaded, PatientDrugDetailsNotFound>;

} // namespace zqv
