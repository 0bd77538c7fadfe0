#pragma once

#include "core/di/service_locator.h"

namespace zqv {

// The locator entries of the drug catalogue, products and scanning; the composition root
// (di_config.cpp) calls them in the registration order.
void registerBarcodeScanningBloc(ServiceLocator& l);
void registerDrugProductsClient(ServiceLocator& l);
void registerDrugsClient(ServiceLocator& l);
void registerProductScanHistoryBloc(ServiceLocator& l);
void registerDrugsListBloc(ServiceLocator& l);
void registerDrugsListSearchBloc(ServiceLocator& l);
/// Not among the locator's documented entries: the catalogue and the drug's page make
/// their own over the drugs client.
void registerDrugDetailsBloc(ServiceLocator& l);
void registerDrugVendorsBloc(ServiceLocator& l);
// QML passes the holders they follow, provided above the page.
void registerDrugProductListBloc(ServiceLocator& l);
void registerDrugProductDetailsBloc(ServiceLocator& l);
void registerProductImagesBloc(ServiceLocator& l);
void registerProductNoteBloc(ServiceLocator& l);

} // namespace zqv
