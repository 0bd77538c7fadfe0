#include "features/drugs/drugs_entries.h"

#include "core/di/core_entries.h"
#include "core/di/qml_holders.h"
#include "features/drugs/application/blocs/barcode_scanning/barcode_scanning_bloc.h"
#include "features/drugs/application/blocs/drug_details/drug_details_bloc.h"
#include "features/drugs/application/blocs/drugs_list/drugs_list_bloc.h"
#include "features/drugs/application/blocs/drugs_list_search/drugs_list_search_bloc.h"
#include "features/drugs/application/blocs/product_scan_history/product_scan_history_bloc.h"
#include "features/drugs/data/api/drug_products_client.h"
#include "features/drugs/data/api/drugs_client.h"

namespace zqv {

using L = ServiceLocator;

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

void registerDrugsListBloc(ServiceLocator& l)
{
    // The client is a singleton of the run: the holder may keep a reference to it.
    registerHolderFactoryParam<DrugsListBloc, HolderPtr<SearchBloc>>(
        l, [](L& l, HolderPtr<SearchBloc> search) {
            return own(new DrugsListBloc(*l.get<DrugsClient>(), search.get()));
        });
}

void registerDrugsListSearchBloc(ServiceLocator& l)
{
    registerHolderFactory<DrugsListSearchBloc>(l, [](L&) { return own(new DrugsListSearchBloc); });
}

void registerDrugDetailsBloc(ServiceLocator& l)
{
    registerHolderFactory<DrugDetailsBloc>(
        l, [](L& l) { return own(new DrugDetailsBloc(*l.get<DrugsClient>())); });
}

void registerProductScanHistoryBloc(ServiceLocator& l)
{
    registerHolderFactory<ProductScanHistoryBloc>(l, [](ServiceLocator& l) {
        return own(new ProductScanHistoryBloc(l.get<DrugProductsClient>()));
    });
}

} // namespace zqv
