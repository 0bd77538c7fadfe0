#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// A code to look up, exactly as the scanner (or the user) gave it: neither trimmed nor
/// checked.
struct BarcodeRequested {
    ZQV_TEXT_SUM_CASE(BarcodeRequested, "BarcodeScanningEvent", "barcodeRequested", barcode)
};

using BarcodeScanningEvent = std::variant<BarcodeRequested>;

} // namespace zqv
