/*
 * Holds the descriptive block of a disease: its identity, texts, history flags and codes. fields()
 * ties each member to its key, and its entries follow the order of the members.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// The disease block of one disease of a patient; "clinical_evidence" is plain text here.
struct PatientDiseaseInfo {
    qint64 id = 0;
    QString name;
    QString description;
    bool familyHistory = false;
    bool medicalHistory = false;
    QString clinicalEvidence;
    QString medgenId;
    // An empty optional and one holding an empty text compare as unequal, while == on plain
    // QStrings does not tell null from empty.
    std::optional<QString> icd10Code;

    bool operator==(const PatientDiseaseInfo&) const = default;
    static constexpr const char* typeName = "PatientDiseaseInfo";
    static const auto& fields()
    {
        using M = PatientDiseaseInfo;
        static const auto table = std::tuple {
            field("id", "id", &M::id),
            field("name", "name", &M::name),
            field("description", "description", &M::description),
            field("familyHistory", "family_history", &M::familyHistory),
            field("medicalHistory", "medical_history", &M::medicalHistory),
            field("clinicalEvidence", "clinical_evidence", &M::clinicalEvidence),
            field("medgenId", "medgen_id", &M::medgenId),
            field("icd10Code", "icd10_code", &M::icd10Code),
        };
        return table;
    }
};

} // namespace zqv
