/*
 * Holds both what describes the drug in general and what applies to the patient: phenotype,
 * recommendation level and flag, and significance. Those patient texts are plain strings, while
 * descriptive ones such as the brand names and the drug class are optional. fields() maps the
 * members to their keys in declaration order.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// A drug's catalogue block with the recommendation for this patient (the "drug_info"
/// block of a patient's drug).
struct PatientDrugInformation {
    qint64 id = 0;
    QString name;
    // Code that reads this or another optional here must check for a value first: value() on an
    // empty one throws, and * on it is undefined.
    std::optional<QString> brandNames;
    std::optional<QString> multumId;
    std::optional<QString> description;
    std::optional<QString> drugClass;
    std::optional<QString> therapeuticArea;
    QString phenotype;
    QString cpicGuidelineLink;
    QString clinicalRecommendationLevel;
    QString clinicalRecommendationFlag;
    QString clinicalSignificance;
    // Distinct from cpicGuidelineLink, which is a plain string with a key of its own.
    std::optional<QString> cpic;
    std::optional<QString> fda;

    bool operator==(const PatientDrugInformation&) const = default;
    static constexpr const char* typeName = "PatientDrugInformation";
    static const auto& fields()
    {
        using M = PatientDrugInformation;
        static const auto table = std::tuple {
            field("id", "id", &M::id),
            field("name", "name", &M::name),
            field("brandNames", "brand_names", &M::brandNames),
            field("multumId", "multum_id", &M::multumId),
            field("description", "description", &M::description),
            field("drugClass", "drug_class", &M::drugClass),
            field("therapeuticArea", "therapeutic_area", &M::therapeuticArea),
            field("phenotype", "phenotype", &M::phenotype),
            field("cpicGuidelineLink", "cpic_guideline_link", &M::cpicGuidelineLink),
            field("clinicalRecommendationLevel", "clinical_recommendation_level",
                &M::clinicalRecommendationLevel),
            field("clinicalRecommendationFlag", "clinical_recommendation_flag",
                &M::clinicalRecommendationFlag),
            field("clinicalSignificance", "clinical_significance", &M::clinicalSignificance),
            field("cpic", "cpic", &M::cpic),
            field("fda", "fda", &M::fda),
        };
        return table;
    }
};

} // namespace zqv
