/*
 * Describes a drug as plain data plus a table that ties each member to its name and its snake-case
 * key. DrugsClient::get asks for this type when it fetches one drug by id. The two name methods
 * are computed from name and are not part of the table, so they add no fields to the record.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// The full record of one catalogue drug.
struct Drug {
    qint64 id = 0;
    QString name;
    // An optional text tells "no value" apart from an empty text, and the comparison treats the
    // two as different. The lists below have no such distinction: without entries they are just
    // empty.
    std::optional<QString> drugClass;
    std::optional<QString> description;
    std::optional<QString> indicationsAndUsage;
    std::optional<QString> contraindications;
    std::optional<QString> adverseReactions;
    QList<QString> brandNames;
    QList<QString> sideEffects;
    QList<QString> drugInteractions;
    QList<QString> pharmacology;
    QList<QString> pregnancy;
    QList<QString> lactation;
    QList<QString> warning;
    QList<QString> dosage;
    QList<QString> drugDiseaseInteraction;
    QList<QString> generalDosageValue;

    /// The name with each word capitalised.
    QString displayName() const;
    /// The name percent-encoded as one URI component, for outside search links.
    QString encodedName() const;

    // Compares all members in their order of declaration, whether or not they are in the table.
    bool operator==(const Drug&) const = default;
    static constexpr const char* typeName = "Drug";
    // The tuple is built on the first call and then shared by reference. A new member needs its
    // own entry here, because nothing adds it to the table by itself.
    static const auto& fields()
    {
        using M = Drug;
        static const auto table = std::tuple {
            field("id", "id", &M::id),
            field("name", "name", &M::name),
            field("drugClass", "drug_class", &M::drugClass),
            field("description", "description", &M::description),
            field("indicationsAndUsage", "indications_and_usage", &M::indicationsAndUsage),
            field("contraindications", "contraindications", &M::contraindications),
            field("adverseReactions", "adverse_reactions", &M::adverseReactions),
            field("brandNames", "brand_names", &M::brandNames),
            field("sideEffects", "side_effects", &M::sideEffects),
            field("drugInteractions", "drug_interactions", &M::drugInteractions),
            field("pharmacology", "pharmacology", &M::pharmacology),
            field("pregnancy", "pregnancy", &M::pregnancy),
            field("lactation", "lactation", &M::lactation),
            field("warning", "warning", &M::warning),
            field("dosage", "dosage", &M::dosage),
            field("drugDiseaseInteraction", "drug_disease_interaction", &M::drugDiseaseInteraction),
            field("generalDosageValue", "general_dosage_value", &M::generalDosageValue),
        };
        return table;
    }
};

} // namespace zqv
