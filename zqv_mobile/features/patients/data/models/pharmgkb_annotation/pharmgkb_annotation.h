/*
 * Describes one annotation as a plain, comparable record of four texts and a numeric id, with a
 * static table of JSON keys.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// One published clinical annotation of an allele.
struct PharmgkbAnnotation {
    QString alleleFunction;
    QString annotationText;
    QString category;
    qint64 clinicalAnnotationId = 0;
    QString genotypeAllele;

    bool operator==(const PharmgkbAnnotation&) const = default;
    static constexpr const char* typeName = "PharmgkbAnnotation";
    static const auto& fields()
    {
        using M = PharmgkbAnnotation;
        // Ties each member to its key, such as clinicalAnnotationId to "clinical_annotation_id".
        // The table is built on the first call and shared by later ones.
        static const auto table = std::tuple {
            field("alleleFunction", "allele_function", &M::alleleFunction),
            field("annotationText", "annotation_text", &M::annotationText),
            field("category", "category", &M::category),
            field("clinicalAnnotationId", "clinical_annotation_id", &M::clinicalAnnotationId),
            field("genotypeAllele", "genotype_allele", &M::genotypeAllele),
        };
        return table;
    }
};

} // namespace zqv
