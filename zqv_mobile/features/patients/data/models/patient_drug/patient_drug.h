#pragma once

#include "core/models/value_record.h"
#include "features/patients/data/models/patient_drug_clinical_information/patient_drug_clinical_information.h"
#include "features/patients/data/models/patient_drug_information/patient_drug_information.h"
#include "features/patients/data/models/patient_drug_interaction/patient_drug_interaction.h"
#include "features/patients/data/models/patient_drug_phenotype/patient_drug_phenotype.h"

namespace zqv {

/// One drug of a patient. Mind the two blocks: "drug_info" is the catalogue block with the
/// recommendation, "drug_information" the label texts.
struct PatientDrug {
    qint64 id = 0;
    PatientDrugInformation drugInfo;
    PatientDrugClinicalInformation drugInformation;
    QList<PatientDrugInteraction> drugInteractions;
    QList<PatientDrugPhenotype> drugPhenotypes;

    /// The drug's name in title case.
    QString displayName() const;

    bool operator==(const PatientDrug&) const = default;
    static constexpr const char* typeName = "PatientDrug";
    static const auto& fields()
    {
        using M = PatientDrug;
        static const auto table = std::tuple {
            field("id", "id", &M::id),
            field("drugInfo", "drug_info", &M::drugInfo),
            field("drugInformation", "drug_information", &M::drugInformation),
            field("drugInteractions", "drug_interactions", &M::drugInteractions).defaultsTo({}),
            field("drugPhenotypes", "drug_phenotypes", &M::drugPhenotypes).defaultsTo({}),
        };
        return table;
    }
};

} // namespace zqv
