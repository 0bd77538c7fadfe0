#pragma once

#include "core/di/service_locator.h"

namespace zqv {

// The locator entries of the drug catalogue, products and scanning; the composition root
// (di_config.cpp) calls them in the registration order.
void registerBarcodeScanningBloc(ServiceLocator& l);
void registerDrugProductsClient(ServiceLocator& l);
void registerDrugsClient(ServiceLocator& l);
void registerProductScanHistoryBloc(ServiceLocator& l);

} // namespace zqv
