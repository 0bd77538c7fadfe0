/*
 * Holds the data of one disease row: the evidence level, a score with its classification, the two
 * history flags and the gene-level findings behind it. fields() ties each member to its key in
 * declaration order. Nothing here derives the classification from the score; they are two separate
 * values that must be set together.
 */
#pragma once

#include "core/models/value_record.h"
#include "features/patients/data/enums/disease_clinical_evidence.h"
#include "features/patients/data/models/patient_disease_sample_analysis/patient_disease_sample_analysis.h"

namespace zqv {

/// One row of a patient's disease list.
struct PatientDiseaseList {
    qint64 id = 0;
    QString name;
    // A row made without data already reads actionable, so do not take this value as a sign that a
    // row was loaded.
    DiseaseClinicalEvidence clinicalEvidence = DiseaseClinicalEvidence::actionable;
    QString clinicalEvidenceSource;
    double clinicalSignificanceScore = 0;
    QString clinicalSignificanceClassification;
    bool medicalHistory = false;
    bool familyHistory = false;
    QList<PatientDiseaseSampleAnalysis> sampleAnalysis;

    bool operator==(const PatientDiseaseList&) const = default;
    static constexpr const char* typeName = "PatientDiseaseList";
    static const auto& fields()
    {
        using M = PatientDiseaseList;
        // sampleAnalysis names no default in the table, although the member itself starts as an
        // empty list.
        static const auto table = std::tuple {
            field("id", "id", &M::id),
            field("name", "name", &M::name),
            field("clinicalEvidence", "clinical_evidence", &M::clinicalEvidence),
            field("clinicalEvidenceSource", "clinical_evidence_source", &M::clinicalEvidenceSource),
            field("clinicalSignificanceScore", "clinical_significance_score",
                &M::clinicalSignificanceScore),
            field("clinicalSignificanceClassification", "clinical_significance_classification",
                &M::clinicalSignificanceClassification),
            field("medicalHistory", "medical_history", &M::medicalHistory),
            field("familyHistory", "family_history", &M::familyHistory),
            field("sampleAnalysis", "sample_analysis", &M::sampleAnalysis),
        };
        return table;
    }
};

} // namespace zqv
