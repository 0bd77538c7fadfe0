#pragma once

#include "core/models/value_record.h"
#include "features/drugs/data/models/drug_vendor_product/drug_vendor_product_lookup.h"

namespace zqv {

/// One product row of a product listing.
struct DrugProduct {
    qint64 id = 0;
    QString upc;
    DrugVendorProductLookup vendorProduct;
    std::optional<qint64> drugId; // none when the product belongs to no catalogue drug

    bool operator==(const DrugProduct&) const = default;
    static constexpr const char* typeName = "DrugProduct";
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("id", "id", &DrugProduct::id),
            field("upc", "upc", &DrugProduct::upc),
            field("vendorProduct", "vendor_product", &DrugProduct::vendorProduct),
            field("drugId", "drug_id", &DrugProduct::drugId),
        };
        return table;
    }
};

} // namespace zqv
