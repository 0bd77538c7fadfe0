#pragma once

#include "core/models/value_record.h"
#include "features/drugs/data/models/drug_product_image/drug_product_image.h"

namespace zqv {

/// The short form of a vendor product inside a product row.
struct DrugVendorProductLookup {
    qint64 id = 0;
    QString name;
    QList<DrugProductImage> images;

    /// The url of the first image (not its thumbnail); none without images.
    std::optional<QString> mainImage() const { return mainImageOf(images); }

    bool operator==(const DrugVendorProductLookup&) const = default;
    static constexpr const char* typeName = "DrugVendorProductLookup";
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("id", "id", &DrugVendorProductLookup::id),
            field("name", "name", &DrugVendorProductLookup::name),
            field("images", "images", &DrugVendorProductLookup::images).defaultsTo({}),
        };
        return table;
    }
};

} // namespace zqv
