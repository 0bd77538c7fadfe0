#pragma once

#include "core/models/record_macros.h"
#include "core/models/value_record.h"
#include "features/drugs/data/models/product_image/product_image.h"

#include <QList>
#include <variant>

namespace zqv {

struct ProductImagesInitial {
    ZQV_EMPTY_SUM_CASE(ProductImagesInitial, "ProductImagesState", "initial")
};

/// A read, an upload or a deletion is running.
struct ProductImagesInProgress {
    ZQV_EMPTY_SUM_CASE(ProductImagesInProgress, "ProductImagesState", "loadInProgress")
};

/// The patient's photos of the product, in the back end's order.
struct ProductImagesLoaded {
    QList<ProductImage> images;

    ZQV_SUM_CASE(ProductImagesLoaded, "ProductImagesState", "loaded")
    ZQV_FIELDS(field("images", nullptr, &ProductImagesLoaded::images))
};

using ProductImagesState
    = std::variant<ProductImagesInitial, ProductImagesInProgress, ProductImagesLoaded>;

} // namespace zqv
