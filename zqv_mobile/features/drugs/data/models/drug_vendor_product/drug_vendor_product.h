#pragma once

#include "core/models/value_record.h"
#include "features/drugs/data/models/drug_product/drug_product_lookup.h"
#include "features/drugs/data/models/drug_product_image/drug_product_image.h"
#include "features/drugs/data/models/drug_product_price/drug_product_price.h"
#include "features/drugs/data/models/drug_vendor_price/drug_product_vendor_price.h"

namespace zqv {

/// A product as the vendors offer it, with its prices: the product details answer and the
/// product of a barcode lookup found at a vendor.
struct DrugVendorProduct {
    qint64 id = 0;
    DrugProductLookup product;
    QString name;
    std::optional<QString> description;
    std::optional<QString> url;
    std::optional<DrugProductPrice> price;
    QList<DrugProductVendorPrice> prices;
    QList<DrugProductImage> images;
    QList<qint64> vendors; // vendor ids

    /// The url of the first image (not its thumbnail); none without images.
    std::optional<QString> mainImage() const { return mainImageOf(images); }
    /// The name percent-encoded as one URI component, for outside search links.
    QString encodedName() const;

    bool operator==(const DrugVendorProduct&) const = default;
    static constexpr const char* typeName = "DrugVendorProduct";
    static const auto& fields()
    {
        using M = DrugVendorProduct;
        static const auto table = std::tuple {
            field("id", "id", &M::id),
            field("product", "product", &M::product),
            field("name", "name", &M::name),
            field("description", "description", &M::description),
            field("url", "url", &M::url),
            field("price", "price", &M::price),
            field("prices", "prices", &M::prices).defaultsTo({}),
            field("images", "images", &M::images).defaultsTo({}),
            field("vendors", "vendors", &M::vendors).defaultsTo({}),
        };
        return table;
    }
};

} // namespace zqv
