#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// One catalogue image of a product.
struct DrugProductImage {
    QString url;
    std::optional<QString> thumbnailUrl;

    bool operator==(const DrugProductImage&) const = default;
    static constexpr const char* typeName = "DrugProductImage";
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("url", "url", &DrugProductImage::url),
            field("thumbnailUrl", "thumbnail_url", &DrugProductImage::thumbnailUrl),
        };
        return table;
    }
};

/// The url of the first image, or none.
inline std::optional<QString> mainImageOf(const QList<DrugProductImage>& images)
{
    if (images.isEmpty())
        return std::nullopt;
    return images.first().url;
}

} // namespace zqv
