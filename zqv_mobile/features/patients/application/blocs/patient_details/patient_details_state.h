#pragma once

#include "core/models/value_record.h"
#include "features/patients/data/models/patient/patient.h"

namespace zqv {

enum class PatientDetailsMode { main };

template <> struct EnumTraits<PatientDetailsMode> {
    static constexpr const char* typeName = "PatientDetailsMode";
    static constexpr EnumValue<PatientDetailsMode> values[] = {
        { PatientDetailsMode::main, "main", "main" },
    };
};

/// Nothing to show yet: opened with the patient's id alone.
struct PatientDetailsInitial {
    ZQV_EMPTY_SUM_CASE(PatientDetailsInitial, "PatientDetailsState", "initial")
};

/// The record the screen was opened with (a list row) until the full record arrives.
struct PatientDetailsPreloaded {
    Patient patient;
    ZQV_SUM_CASE(PatientDetailsPreloaded, "PatientDetailsState", "preloaded")
    ZQV_FIELDS(field("patient", nullptr, &PatientDetailsPreloaded::patient))
};

struct PatientDetailsLoaded {
    PatientModel patient;
    PatientDetailsMode mode = PatientDetailsMode::main;
    ZQV_SUM_CASE(PatientDetailsLoaded, "PatientDetailsState", "loaded")
    ZQV_FIELDS(field("patient", nullptr, &PatientDetailsLoaded::patient),
        field("mode", nullptr, &PatientDetailsLoaded::mode))
};

struct PatientDetailsError {
    ZQV_EMPTY_SUM_CASE(PatientDetailsError, "PatientDetailsState", "error")
};

using PatientDetailsState = std::variant<PatientDetailsInitial, PatientDetailsPreloaded,
    PatientDetailsLoaded, PatientDetailsError>;

/// The patient of a `preloaded` or `loaded` state; none in the other states.
std::optional<Patient> patientOf(const PatientDetailsState& state);

} // namespace zqv
