/*
 * Carries three texts for one gene, and fields() ties them to their keys. The classification and
 * the source share their member names with the disease row, but belong to the single gene here.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// One gene-level finding behind a disease row.
struct PatientDiseaseSampleAnalysis {
    QString gene;
    QString clinicalSignificanceClassification;
    QString clinicalEvidenceSource;

    // Text is compared exactly, so "BRCA1" and "brca1" differ.
    bool operator==(const PatientDiseaseSampleAnalysis&) const = default;
    static constexpr const char* typeName = "PatientDiseaseSampleAnalysis";
    static const auto& fields()
    {
        using M = PatientDiseaseSampleAnalysis;
        static const auto table = std::tuple {
            field("gene", "gene", &M::gene),
            field("clinicalSignificanceClassification", "clinical_significance_classification",
                &M::clinicalSignificanceClassification),
            field("clinicalEvidenceSource", "clinical_evidence_source", &M::clinicalEvidenceSource),
        };
        return table;
    }
};

} // namespace zqv
