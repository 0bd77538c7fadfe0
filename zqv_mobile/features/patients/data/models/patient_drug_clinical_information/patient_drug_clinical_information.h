/*
 * Holds three label texts, each of which may be missing independently of the others. fields()
 * pairs them with their keys.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// A drug's label texts (the "drug_information" block of a patient's drug).
struct PatientDrugClinicalInformation {
    std::optional<QString> adverseReactions;
    std::optional<QString> contraindications;
    std::optional<QString> indicationsAndUsage;

    // Two blocks without any texts are equal, but a missing text is not equal to an empty one.
    bool operator==(const PatientDrugClinicalInformation&) const = default;
    static constexpr const char* typeName = "PatientDrugClinicalInformation";
    static const auto& fields()
    {
        using M = PatientDrugClinicalInformation;
        static const auto table = std::tuple {
            field("adverseReactions", "adverse_reactions", &M::adverseReactions),
            field("contraindications", "contraindications", &M::contraindications),
            field("indicationsAndUsage", "indications_and_usage", &M::indicationsAndUsage),
        };
        return table;
    }
};

} // namespace zqv
