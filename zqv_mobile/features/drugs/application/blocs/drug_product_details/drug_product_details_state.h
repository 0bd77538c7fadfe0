#pragma once

#include "core/models/record_macros.h"
#include "core/models/value_record.h"
#include "features/drugs/data/models/drug_vendor_product/drug_vendor_product.h"

#include <variant>

namespace zqv {

/// Nothing asked for yet.
struct DrugProductDetailsEmpty {
    ZQV_EMPTY_SUM_CASE(DrugProductDetailsEmpty, "DrugProductDetailsState", "empty")
};

struct DrugProductDetailsLoading {
    ZQV_EMPTY_SUM_CASE(DrugProductDetailsLoading, "DrugProductDetailsState", "loading")
};

/// The product as the back end answered it, with the offers of the picked vendor.
struct DrugProductDetailsLoaded {
    DrugVendorProduct drug;

    ZQV_SUM_CASE(DrugProductDetailsLoaded, "DrugProductDetailsState", "loaded")
    ZQV_FIELDS(field("drug", nullptr, &DrugProductDetailsLoaded::drug))
};

/// The last load failed (and was shown, unless it was cancelled).
struct DrugProductDetailsError {
    ZQV_EMPTY_SUM_CASE(DrugProductDetailsError, "DrugProductDetailsState", "error")
};

using DrugProductDetailsState = std::variant<DrugProductDetailsEmpty, DrugProductDetailsLoading,
    DrugProductDetailsLoaded, DrugProductDetailsError>;

} // namespace zqv
