#pragma once

#include "core/models/record_macros.h"
#include "core/models/value_record.h"

#include <QString>
#include <optional>
#include <variant>

namespace zqv {

/// Loads a product by its code; no drug id for a product known only at vendors.
struct DrugProductDetailsLoadDrugProduct {
    std::optional<qint64> drugId;
    QString upc;

    ZQV_SUM_CASE(DrugProductDetailsLoadDrugProduct, "DrugProductDetailsEvent", "loadDrugProduct")
    ZQV_FIELDS(field("drugId", nullptr, &DrugProductDetailsLoadDrugProduct::drugId),
        field("upc", nullptr, &DrugProductDetailsLoadDrugProduct::upc))
};

/// Loads the shown product again, for the vendor picked now; only a loaded product is.
struct DrugProductDetailsRefreshRequested {
    ZQV_EMPTY_SUM_CASE(
        DrugProductDetailsRefreshRequested, "DrugProductDetailsEvent", "refreshRequested")
};

using DrugProductDetailsEvent
    = std::variant<DrugProductDetailsLoadDrugProduct, DrugProductDetailsRefreshRequested>;

} // namespace zqv
