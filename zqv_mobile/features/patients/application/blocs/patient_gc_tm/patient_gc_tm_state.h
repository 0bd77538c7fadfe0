/*
 * The stages of looking up the physician: not asked, waiting, found, or failed. The last two carry
 * data, and a failure has two forms told apart by whether it has a message.
 */
#pragma once

#include "core/models/value_record.h"
#include "features/patients/data/models/patient_physician/patient_physician.h"

namespace zqv {

struct PatientGcTmInitial {
    ZQV_EMPTY_SUM_CASE(PatientGcTmInitial, "PatientGcTmState", "initial")
};

struct PatientGcTmLoading {
    ZQV_EMPTY_SUM_CASE(PatientGcTmLoading, "PatientGcTmState", "loading")
};

struct PatientGcTmLoaded {
    PatientPhysician physician;
    ZQV_SUM_CASE(PatientGcTmLoaded, "PatientGcTmState", "loaded")
    ZQV_FIELDS(field("physician", nullptr, &PatientGcTmLoaded::physician))
};

/// No message when the request failed (the dialog said why).
struct PatientGcTmError {
    // Set when the request succeeded but no physician had the configured address, so readers must
    // allow for its absence.
    std::optional<QString> errorMessage;
    ZQV_SUM_CASE(PatientGcTmError, "PatientGcTmState", "error")
    ZQV_FIELDS(field("errorMessage", nullptr, &PatientGcTmError::errorMessage))
};

using PatientGcTmState
    = std::variant<PatientGcTmInitial, PatientGcTmLoading, PatientGcTmLoaded, PatientGcTmError>;

} // namespace zqv
