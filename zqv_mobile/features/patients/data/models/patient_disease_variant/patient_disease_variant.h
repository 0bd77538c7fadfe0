/*
 * Holds the flat data of one variant: its place and base change, the gene, scores with their
 * texts, outside ids and the history marks. Members are plain values, and those that can be
 * without a value are optionals. fields() pairs each member with its key for generic code, while
 * the defaulted comparison walks the members themselves. A new member therefore needs a table
 * entry as well, or it would count in comparisons without being described by the table.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// One genetic variant of the patient that bears on a disease. The fields stand in the
/// alphabetical order of their keys, which is also the order of reading, writing and text.
/// "posprotein_function_impairment_levelition" is a key of its own that the back end sends;
/// it is kept apart from "protein_function_impairment_level".
struct PatientDiseaseVariant {
    QString aminoAcidChange;
    QString baseChange;
    QString carrierGene;
    QString carrierGeneStatus;
    QString chromosome;
    QString clinicalEvidence;
    QString clinicalEvidenceSource;
    QString clinicalReviewStatus;
    // Kept beside the status text, and nothing in this type checks that the two agree. Scores are
    // compared exactly, so 0.1 + 0.2 and 0.3 count as different.
    double clinicalReviewStatusScore = 0;
    QString clinicalSignificanceClassification;
    double clinicalSignificanceScore = 0;
    QString clinvarAlleleId;
    QString clinvarId;
    bool familyHistory = false;
    // Separate from the familyHistory flag: the optional can be empty or hold 0, and these two
    // states compare as unequal.
    std::optional<qint64> familyHistoryOrder;
    QString gene;
    // The id stands in the middle because of the key order, and an initialiser list that gives
    // values by position must follow that order too.
    qint64 id = 0;
    QString inheritanceMode;
    bool medicalHistory = false;
    std::optional<qint64> medicalHistoryOrder;
    QString patientDna;
    QString patientGenotype;
    // Starts at 0 and not as an empty optional, so a variant built without data cannot be told
    // from one at 0.
    qint64 position = 0;
    // Its place after position follows from the key, since "posi" sorts before "posp".
    std::optional<QString> posproteinFunctionImpairmentLevelition;
    std::optional<QString> proteinFunctionImpairmentLevel;
    double proteinFunctionImpairmentScore = 0;
    QString refseqId;
    QString rsnumber;
    QString standardDna;
    QString standardGenotype;
    QString variantType;
    QString zygosity;

    bool operator==(const PatientDiseaseVariant&) const = default;
    static constexpr const char* typeName = "PatientDiseaseVariant";
    static const auto& fields()
    {
        using M = PatientDiseaseVariant;
        // The tuple's type is deduced from its entries, so adding or removing one changes the
        // return type of fields(), which is why that is auto.
        static const auto table = std::tuple {
            field("aminoAcidChange", "amino_acid_change", &M::aminoAcidChange),
            field("baseChange", "base_change", &M::baseChange),
            field("carrierGene", "carrier_gene", &M::carrierGene),
            field("carrierGeneStatus", "carrier_gene_status", &M::carrierGeneStatus),
            field("chromosome", "chromosome", &M::chromosome),
            field("clinicalEvidence", "clinical_evidence", &M::clinicalEvidence),
            field("clinicalEvidenceSource", "clinical_evidence_source", &M::clinicalEvidenceSource),
            field("clinicalReviewStatus", "clinical_review_status", &M::clinicalReviewStatus),
            field("clinicalReviewStatusScore", "clinical_review_status_score",
                &M::clinicalReviewStatusScore),
            field("clinicalSignificanceClassification", "clinical_significance_classification",
                &M::clinicalSignificanceClassification),
            field("clinicalSignificanceScore", "clinical_significance_score",
                &M::clinicalSignificanceScore),
            field("clinvarAlleleId", "clinvar_allele_id", &M::clinvarAlleleId),
            field("clinvarId", "clinvar_id", &M::clinvarId),
            field("familyHistory", "family_history", &M::familyHistory),
            field("familyHistoryOrder", "family_history_order", &M::familyHistoryOrder),
            field("gene", "gene", &M::gene),
            field("id", "id", &M::id),
            field("inheritanceMode", "inheritance_mode", &M::inheritanceMode),
            field("medicalHistory", "medical_history", &M::medicalHistory),
            field("medicalHistoryOrder", "medical_history_order", &M::medicalHistoryOrder),
            field("patientDna", "patient_dna", &M::patientDna),
            field("patientGenotype", "patient_genotype", &M::patientGenotype),
            field("position", "position", &M::position),
            field("posproteinFunctionImpairmentLevelition",
                "posprotein_function_impairment_levelition",
                &M::posproteinFunctionImpairmentLevelition),
            field("proteinFunctionImpairmentLevel", "protein_function_impairment_level",
                &M::proteinFunctionImpairmentLevel),
            field("proteinFunctionImpairmentScore", "protein_function_impairment_score",
                &M::proteinFunctionImpairmentScore),
            field("refseqId", "refseq_id", &M::refseqId),
            field("rsnumber", "rsnumber", &M::rsnumber),
            field("standardDna", "standard_dna", &M::standardDna),
            field("standardGenotype", "standard_genotype", &M::standardGenotype),
            field("variantType", "variant_type", &M::variantType),
            field("zygosity", "zygosity", &M::zygosity),
        };
        return table;
    }
};

} // namespace zqv
