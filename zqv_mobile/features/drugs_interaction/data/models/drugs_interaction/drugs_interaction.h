#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// The back end's finding for one pair of drugs, the asked drug first.
struct DrugsInteraction {
    qint64 drugId1 = 0;
    /// None when the second drug is not a catalogue drug.
    std::optional<qint64> drugId2;
    QString drugName1;
    QString drugName2;
    QString interactionText;
    /// -1 no interaction found, 1 minor, 2 moderate, 3 major; other codes are passed on.
    qint64 severity = 0;

    bool operator==(const DrugsInteraction&) const = default;
    static constexpr const char* typeName = "DrugsInteraction";
    static const auto& fields()
    {
        using M = DrugsInteraction;
        static const auto table = std::tuple {
            field("drugId1", "drug_id_1", &M::drugId1),
            field("drugId2", "drug_id_2", &M::drugId2),
            field("drugName1", "drug_name_1", &M::drugName1),
            field("drugName2", "drug_name_2", &M::drugName2),
            field("interactionText", "interaction_text", &M::interactionText),
            field("severity", "severity", &M::severity),
        };
        return table;
    }
};

} // namespace zqv
