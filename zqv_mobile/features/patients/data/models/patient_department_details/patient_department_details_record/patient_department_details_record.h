#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// One gene record behind a department details category. Here "clinical_evidence" is plain
/// text and the two histories are whole numbers, unlike the patient disease models.
struct PatientDepartmentDetailsRecord {
    qint64 id = 0;
    QString name;
    QString gene;
    QString clinicalEvidence;
    QString clinicalSignificanceClassification;
    qint64 familyHistory = 0;
    qint64 medicalHistory = 0;

    bool operator==(const PatientDepartmentDetailsRecord&) const = default;
    static constexpr const char* typeName = "PatientDepartmentDetailsRecord";
    static const auto& fields()
    {
        using M = PatientDepartmentDetailsRecord;
        static const auto table = std::tuple {
            field("id", "id", &M::id),
            field("name", "name", &M::name),
            field("gene", "gene", &M::gene),
            field("clinicalEvidence", "clinical_evidence", &M::clinicalEvidence),
            field("clinicalSignificanceClassification", "clinical_significance_classification",
                &M::clinicalSignificanceClassification),
            field("familyHistory", "family_history", &M::familyHistory),
            field("medicalHistory", "medical_history", &M::medicalHistory),
        };
        return table;
    }
};

} // namespace zqv
