/*
 * Groups a list of annotations under one allele, with a static table that maps both members to
 * JSON keys.
 */
#pragma once

#include "core/models/value_record.h"
#include "features/patients/data/models/pharmgkb_annotation/pharmgkb_annotation.h"

namespace zqv {

/// The annotations that apply to one allele of the patient's genotype.
struct PharmgkbAnnotationAllele {
    QString genotypeAllele;
    // Each element carries a genotypeAllele of its own, separate from the one above. Comparison
    // takes the list in order.
    QList<PharmgkbAnnotation> annotations;

    bool operator==(const PharmgkbAnnotationAllele&) const = default;
    static constexpr const char* typeName = "PharmgkbAnnotationAllele";
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("genotypeAllele", "genotype_allele", &PharmgkbAnnotationAllele::genotypeAllele),
            field("annotations", "annotations", &PharmgkbAnnotationAllele::annotations),
        };
        return table;
    }
};

} // namespace zqv
