/*
 * Joins a vendor's name, its price and an optional page for one offer.
 */
#pragma once

#include "core/models/value_record.h"
#include "features/drugs/data/models/drug_product_price/drug_product_price.h"

namespace zqv {

/// One vendor's offer of a product.
struct DrugProductVendorPrice {
    // Plain text, not a DrugProductVendor: the offer carries no vendor id, so it can be matched to
    // a vendor by name only.
    QString vendor; // the vendor's name
    DrugProductPrice price;
    std::optional<QString> url; // the offer's page

    bool operator==(const DrugProductVendorPrice&) const = default;
    static constexpr const char* typeName = "DrugProductVendorPrice";
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("vendor", "vendor", &DrugProductVendorPrice::vendor),
            field("price", "price", &DrugProductVendorPrice::price),
            field("url", "url", &DrugProductVendorPrice::url),
        };
        return table;
    }
};

} // namespace zqv
