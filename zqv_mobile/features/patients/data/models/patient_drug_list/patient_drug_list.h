/*
 * Holds the short form of a patient's drug for a list: name, phenotype summary and recommendation,
 * without label texts or interactions. fields() pairs the stored members with their keys, and
 * displayName() derives its text from the name when called.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// One row of a patient's drug list.
struct PatientDrugList {
    qint64 id = 0;
    QString name;
    QString phenotypeSummary;
    // This and therapeuticArea are plain strings, while PatientDrugInformation keeps both as
    // optionals, so here == cannot tell a missing value from an empty text.
    QString drugClass;
    QString therapeuticArea;
    QString clinicalRecommendationLevel;
    QString clinicalRecommendationFlag;
    QString clinicalSignificance;

    /// The name in title case.
    QString displayName() const;

    bool operator==(const PatientDrugList&) const = default;
    static constexpr const char* typeName = "PatientDrugList";
    static const auto& fields()
    {
        using M = PatientDrugList;
        static const auto table = std::tuple {
            field("id", "id", &M::id),
            field("name", "name", &M::name),
            field("phenotypeSummary", "phenotype_summary", &M::phenotypeSummary),
            field("drugClass", "drug_class", &M::drugClass),
            field("therapeuticArea", "therapeutic_area", &M::therapeuticArea),
            field("clinicalRecommendationLevel", "clinical_recommendation_level",
                &M::clinicalRecommendationLevel),
            field("clinicalRecommendationFlag", "clinical_recommendation_flag",
                &M::clinicalRecommendationFlag),
            field("clinicalSignificance", "clinical_significance", &M::clinicalSignificance),
        };
        return table;
    }
};

} // namespace zqv
