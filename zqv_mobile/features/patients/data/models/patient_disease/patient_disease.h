/*
 * Joins the disease block with the variants that belong to it, both held by value, so a copy
 * stands on its own. fields() maps them to their keys.
 */
#pragma once

#include "core/models/value_record.h"
#include "features/patients/data/models/patient_disease_info/patient_disease_info.h"
#include "features/patients/data/models/patient_disease_variant/patient_disease_variant.h"

namespace zqv {

/// One disease of a patient with the variants found for the patient.
struct PatientDiseaseModel {
    PatientDiseaseInfo disease;
    QList<PatientDiseaseVariant> variants;

    bool operator==(const PatientDiseaseModel&) const = default;
    static constexpr const char* typeName = "PatientDiseaseModel";
    static const auto& fields()
    {
        // The disease entry has no default, while the variants name an empty list as theirs.
        static const auto table = std::tuple {
            field("disease", "disease", &PatientDiseaseModel::disease),
            field("variants", "variants", &PatientDiseaseModel::variants).defaultsTo({}),
        };
        return table;
    }
};

} // namespace zqv
