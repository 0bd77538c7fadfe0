/*
 * Identifies a product by id and code, with the catalogue drug it belongs to, if any.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// The key block of a vendor product.
struct DrugProductLookup {
    qint64 id = 0;
    QString upc;
    // No value differs from an id of 0, also when two records are compared.
    std::optional<qint64> drugId;

    bool operator==(const DrugProductLookup&) const = default;
    static constexpr const char* typeName = "DrugProductLookup";
    // Built once, on first use; a new member needs an entry.
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("id", "id", &DrugProductLookup::id),
            field("upc", "upc", &DrugProductLookup::upc),
            field("drugId", "drug_id", &DrugProductLookup::drugId),
        };
        return table;
    }
};

} // namespace zqv
