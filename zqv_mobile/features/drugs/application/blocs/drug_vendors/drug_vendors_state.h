#pragma once

#include "core/models/record_macros.h"
#include "core/models/value_record.h"
#include "features/drugs/data/models/drug_product_vendor/drug_product_vendor.h"

#include <QList>
#include <optional>

namespace zqv {

/// The vendors a product list or a product's details can be filtered by, and the one the
/// user picked: none for "All".
struct DrugVendorsState {
    QList<DrugProductVendor> vendors;
    std::optional<DrugProductVendor> selectedVendor;

    ZQV_RECORD(DrugVendorsState)
    ZQV_FIELDS(field("vendors", nullptr, &DrugVendorsState::vendors),
        field("selectedVendor", nullptr, &DrugVendorsState::selectedVendor))
};

} // namespace zqv
