#pragma once

#include "core/models/value_record.h"
#include "features/patients/data/models/patient_drug_search_result/patient_drug_search_result.h"

namespace zqv {

struct BarcodeScanningInitial {
    ZQV_EMPTY_SUM_CASE(BarcodeScanningInitial, "BarcodeScanningState", "initial")
};

/// A lookup is running.
struct BarcodeScanningLoading {
    ZQV_EMPTY_SUM_CASE(BarcodeScanningLoading, "BarcodeScanningState", "loading")
};

/// The back end's answer for `barcode`.
struct BarcodeScanningLoaded {
    PatientDrugSearchResult result;
    QString barcode;
    ZQV_SUM_CASE(BarcodeScanningLoaded, "BarcodeScanningState", "loaded")
    ZQV_FIELDS(field("result", nullptr, &BarcodeScanningLoaded::result),
        field("barcode", nullptr, &BarcodeScanningLoaded::barcode))
};

/// The lookup of `barcode` failed (no connection, an error status, an unreadable answer or
/// a code that cannot be sent).
struct BarcodeScanningError {
    ZQV_TEXT_SUM_CASE(BarcodeScanningError, "BarcodeScanningState", "error", barcode)
};

using BarcodeScanningState = std::variant<BarcodeScanningInitial, BarcodeScanningLoading,
    BarcodeScanningLoaded, BarcodeScanningError>;

} // namespace zqv
