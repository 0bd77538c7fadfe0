#include "features/drugs/drugs_entries.h"

#include "core/di/core_entries.h"
#include "core/di/qml_holders.h"
#include "features/drugs/application/blocs/barcode_scanning/barcode_scanning_bloc.h"
#include "features/drugs/application/blocs/product_scan_history/product_scan_history_bloc.h"
#include "features/drugs/data/api/drug_products_client.h"
#include "features/drugs/data/api/drugs_client.h"

namespace zqv {

void registerBarcodeScanningBloc(ServiceLocator& l)
{
    registerHolderFactory<BarcodeScanningBloc>(
        l, [](ServiceLocator& l) { return own(new BarcodeScanningBloc(l.get<DrugsClient>())); });
}

void registerDrugProductsClient(ServiceLocator& l)
{
    registerRestClient<DrugProductsClient, DrugProductsClientImpl>(l);
}

void registerDrugsClient(ServiceLocator& l)
{
    registerRestClient<DrugsClient, DrugsClientImpl>(l);
}

void registerProductScanHistoryBloc(ServiceLocator& l)
{
    registerHolderFactory<ProductScanHistoryBloc>(l, [](ServiceLocator& l) {
        return own(new ProductScanHistoryBloc(l.get<DrugProductsClient>()));
    });
}

} // namespace zqv
