/*
 * Holds three plain records and the variant that joins them into one answer. Each record returns a
 * static table from fields() that pairs its members with JSON keys, and each carries its own tag
 * in foundIn. SumTraits declares the decoding step that turns a JSON object into one of the three,
 * with a path that tells where in the document the object stands.
 */
#pragma once

#include "core/models/value_record.h"
#include "features/drugs/data/models/drug_vendor_product/drug_vendor_product.h"

namespace zqv {

/// The scanned code is a vendor's product.
struct VendorSearchResult {
    qint64 id = 0;
    DrugVendorProduct product;
    QString upc;
    QList<qint64> vendors;
    // The same text is given again to defaultsTo in the table below. Change both together, or a
    // record built in code would differ from one filled from the table's default.
    CaseTag foundIn { QStringLiteral("Vendor") };

    // Compares member by member, foundIn included. The order of vendors counts, so lists {1, 2}
    // and {2, 1} make two records unequal.
    bool operator==(const VendorSearchResult&) const = default;
    static constexpr const char* typeName = "VendorSearchResult";
    // Repeats the typeName of SumTraits<PatientDrugSearchResult>, as the other two cases do, so a
    // rename has to touch all four places.
    static constexpr const char* sumName = "PatientDrugSearchResult";
    static constexpr const char* caseName = "vendor";
    static const auto& fields()
    {
        using M = VendorSearchResult;
        static const auto table = std::tuple {
            field("id", "id", &M::id),
            field("product", "product", &M::product),
            field("upc", "upc", &M::upc),
            field("vendors", "vendors", &M::vendors),
            field("foundIn", "found_in", &M::foundIn)
                .defaultsTo(CaseTag { QStringLiteral("Vendor") }),
        };
        return table;
    }
};

/// The scanned code is a product of the drug catalogue.
struct DrugLocalSearchResult {
    qint64 id = 0;
    qint64 drugId = 0;
    QString drugName;
    QString upc;
    QList<qint64> vendors;
    CaseTag foundIn { QStringLiteral("Local") };

    bool operator==(const DrugLocalSearchResult&) const = default;
    static constexpr const char* typeName = "DrugLocalSearchResult";
    static constexpr const char* sumName = "PatientDrugSearchResult";
    static constexpr const char* caseName = "local";
    static const auto& fields()
    {
        using M = DrugLocalSearchResult;
        // Built on the first call and returned by reference afterwards. The first string is the
        // member's name and the second its JSON key; they differ for drugId, drugName and foundIn.
        static const auto table = std::tuple {
            field("id", "id", &M::id),
            field("drugId", "drug_id", &M::drugId),
            field("drugName", "drug_name", &M::drugName),
            field("upc", "upc", &M::upc),
            field("vendors", "vendors", &M::vendors),
            field("foundIn", "found_in", &M::foundIn)
                .defaultsTo(CaseTag { QStringLiteral("Local") }),
        };
        return table;
    }
};

/// The scanned code is known nowhere; every key but "found_in" is ignored.
struct DrugNotFoundSearchResult {
    // The only member, so two not-found answers are equal as long as their tags are.
    CaseTag foundIn { QStringLiteral("NotFound") };

    bool operator==(const DrugNotFoundSearchResult&) const = default;
    static constexpr const char* typeName = "DrugNotFoundSearchResult";
    static constexpr const char* sumName = "PatientDrugSearchResult";
    static constexpr const char* caseName = "notFound";
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("foundIn", "found_in", &DrugNotFoundSearchResult::foundIn)
                .defaultsTo(CaseTag { QStringLiteral("NotFound") }),
        };
        return table;
    }
};

/// The answer to a scanned product code; "found_in" ("Vendor", "Local", "NotFound", exactly)
/// chooses the case.
using PatientDrugSearchResult
    = std::variant<VendorSearchResult, DrugLocalSearchResult, DrugNotFoundSearchResult>;

// A default-built PatientDrugSearchResult holds its first alternative, a VendorSearchResult with
// id 0, so an unassigned value does not mean "not found".
template <> struct SumTraits<PatientDrugSearchResult> {
    static constexpr const char* typeName = "PatientDrugSearchResult";
    static PatientDrugSearchResult decode(const json::object& object, const JsonPath& path);
};

} // namespace zqv
