/*
 * Describes a pair of drugs by ids and names, with a severity and a text that may be missing.
 * fields() maps them to their keys.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// An interaction between two drugs.
struct PatientDrugInteraction {
    std::optional<qint64> severity;
    std::optional<QString> interactionText;
    qint64 drugId1 = 0;
    // Unlike drugId1, the second id may be missing, though drugName2 is still a plain string. An
    // empty id is not equal to 0.
    std::optional<qint64> drugId2;
    QString drugName1;
    QString drugName2;

    bool operator==(const PatientDrugInteraction&) const = default;
    static constexpr const char* typeName = "PatientDrugInteraction";
    static const auto& fields()
    {
        using M = PatientDrugInteraction;
        static const auto table = std::tuple {
            field("severity", "severity", &M::severity),
            field("interactionText", "interaction_text", &M::interactionText),
            field("drugId1", "drug_id_1", &M::drugId1),
            field("drugId2", "drug_id_2", &M::drugId2),
            field("drugName1", "drug_name_1", &M::drugName1),
            field("drugName2", "drug_name_2", &M::drugName2),
        };
        return table;
    }
};

} // namespace zqv
