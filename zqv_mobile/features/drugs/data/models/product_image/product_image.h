/*
 * Ties a photo's id to its url; equality compares both members, so the same url under another id
 * is a different image.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// A patient's own photo of a product.
struct ProductImage {
    qint64 id = 0;
    QString url;

    bool operator==(const ProductImage&) const = default;
    static constexpr const char* typeName = "ProductImage";
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("id", "id", &ProductImage::id),
            field("url", "url", &ProductImage::url),
        };
        return table;
    }
};

} // namespace zqv
