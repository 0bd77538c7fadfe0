/*
 * Ties a gene's diplotype and allele function to the phenotype summary and to the annotations that
 * go with them. The annotations are owned by value, and fields() maps the members to their keys.
 */
#pragma once

#include "core/models/value_record.h"
#include "features/patients/data/models/pharmgkb_annotation_allele/pharmgkb_annotation_allele.h"

namespace zqv {

/// The patient's phenotype for one gene that bears on a drug.
struct PatientDrugPhenotype {
    qint64 id = 0;
    QString alleleFunction;
    QString diplotype;
    QString gene;
    QString phenotypeSummary;
    QList<PharmgkbAnnotationAllele> pharmgkbAnnotations;

    bool operator==(const PatientDrugPhenotype&) const = default;
    static constexpr const char* typeName = "PatientDrugPhenotype";
    static const auto& fields()
    {
        using M = PatientDrugPhenotype;
        // The annotations name no default here, unlike the interaction and phenotype lists of
        // PatientDrug.
        static const auto table = std::tuple {
            field("id", "id", &M::id),
            field("alleleFunction", "allele_function", &M::alleleFunction),
            field("diplotype", "diplotype", &M::diplotype),
            field("gene", "gene", &M::gene),
            field("phenotypeSummary", "phenotype_summary", &M::phenotypeSummary),
            field("pharmgkbAnnotations", "pharmgkb_annotations", &M::pharmgkbAnnotations),
        };
        return table;
    }
};

} // namespace zqv
