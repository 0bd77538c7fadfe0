/*
 * Carries the requests on a product's photos as one std::variant, so that a handler picks its work
 * by type. A refresh carries nothing, an upload a local path and a deletion the id of the image.
 */
#pragma once

#include "core/models/record_macros.h"
#include "core/models/value_record.h"

#include <QString>
#include <variant>

namespace zqv {

struct ProductImagesRefresh {
    ZQV_EMPTY_SUM_CASE(ProductImagesRefresh, "ProductImagesEvent", "refresh")
};

/// Uploads the picture file at the local path `image`.
struct ProductImagesAddImage {
    ZQV_TEXT_SUM_CASE(ProductImagesAddImage, "ProductImagesEvent", "addImage", image)
};

struct ProductImagesDeleteImage {
    qint64 imageId = 0;

    ZQV_SUM_CASE(ProductImagesDeleteImage, "ProductImagesEvent", "deleteImage")
    ZQV_FIELDS(field("imageId", nullptr, &ProductImagesDeleteImage::imageId))
};

using ProductImagesEvent
    = std::variant<ProductImagesRefresh, ProductImagesAddImage, ProductImagesDeleteImage>;

} // namespace zqv
