#pragma once

#include "core/models/record_macros.h"
#include "core/models/value_record.h"
#include "features/drugs/data/models/drug_product_vendor/drug_product_vendor.h"

#include <optional>
#include <variant>

namespace zqv {

/// Reads the vendor list again; the picked vendor stays.
struct DrugVendorsRefreshRequested {
    ZQV_EMPTY_SUM_CASE(DrugVendorsRefreshRequested, "DrugVendorsEvent", "refreshRequested")
};

/// Picks a vendor: none for "All"; the shop tab is the vendor of id -1.
struct DrugVendorsVendorSelected {
    std::optional<DrugProductVendor> vendor;

    ZQV_SUM_CASE(DrugVendorsVendorSelected, "DrugVendorsEvent", "vendorSelected")
    ZQV_FIELDS(field("vendor", nullptr, &DrugVendorsVendorSelected::vendor))
};

using DrugVendorsEvent = std::variant<DrugVendorsRefreshRequested, DrugVendorsVendorSelected>;

} // namespace zqv
