/*
 * Tells the service locator how to make the drug clients and the blocs that work over them. Each
 * bloc entry registers a lambda that asks the locator for its client when it runs, so registering
 * a bloc does not itself look the client up. Blocs that follow another bloc, or that belong to one
 * drug or patient, take those values as parameters of the factory.
 */
#include "features/drugs/drugs_entries.h"

#include "core/di/core_entries.h"
#include "core/di/qml_holders.h"
#include "features/drugs/application/blocs/barcode_scanning/barcode_scanning_bloc.h"
#include "features/drugs/application/blocs/drug_details/drug_details_bloc.h"
#include "features/drugs/application/blocs/drug_product_details/drug_product_details_bloc.h"
#include "features/drugs/application/blocs/drug_product_list/drug_product_list_bloc.h"
#include "features/drugs/application/blocs/drug_vendors/drug_vendors_bloc.h"
#include "features/drugs/application/blocs/drugs_list/drugs_list_bloc.h"
#include "features/drugs/application/blocs/drugs_list_search/drugs_list_search_bloc.h"
#include "features/drugs/application/blocs/product_images/product_images_bloc.h"
#include "features/drugs/application/blocs/product_note/product_note_bloc.h"
#include "features/drugs/application/blocs/product_scan_history/product_scan_history_bloc.h"
#include "features/drugs/data/api/drug_products_client.h"
#include "features/drugs/data/api/drugs_client.h"
#include "features/patients/data/api/patients_client.h"

namespace zqv {

using L = ServiceLocator;

void registerBarcodeScanningBloc(ServiceLocator& l)
{
    registerHolderFactory<BarcodeScanningBloc>(
        l, [](ServiceLocator& l) { return own(new BarcodeScanningBloc(l.get<DrugsClient>())); });
}

void registerDrugProductsClient(ServiceLocator& l)
{
    // The first type is the one the blocs ask the locator for, the second the class that
    // implements it.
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
            // The bloc gets the search bloc from get(), not the HolderPtr. The lambda's own
            // HolderPtr ends on return, so this entry does not keep the search bloc alive.
            return own(new DrugsListBloc(*l.get<DrugsClient>(), search.get()));
        });
}

void registerDrugsListSearchBloc(ServiceLocator& l)
{
    // Needs nothing from the locator, so its parameter stays unnamed.
    registerHolderFactory<DrugsListSearchBloc>(l, [](L&) { return own(new DrugsListSearchBloc); });
}

void registerDrugDetailsBloc(ServiceLocator& l)
{
    // Takes the client by reference, as DrugsListBloc does; the product blocs below are handed the
    // result of get() itself.
    registerHolderFactory<DrugDetailsBloc>(
        l, [](L& l) { return own(new DrugDetailsBloc(*l.get<DrugsClient>())); });
}

void registerProductScanHistoryBloc(ServiceLocator& l)
{
    registerHolderFactory<ProductScanHistoryBloc>(l, [](ServiceLocator& l) {
        return own(new ProductScanHistoryBloc(l.get<DrugProductsClient>()));
    });
}

using L = ServiceLocator;

void registerDrugVendorsBloc(ServiceLocator& l)
{
    registerHolderFactory<DrugVendorsBloc>(
        l, [](L& l) { return own(new DrugVendorsBloc(l.get<DrugProductsClient>())); });
}

void registerDrugProductListBloc(ServiceLocator& l)
{
    // The types after the bloc are the factory's parameters, in the order the lambda takes them:
    // the drug's id, then the vendors holder. A change to one list must be made in the other.
    registerHolderFactoryParam<DrugProductListBloc, qint64, HolderPtr<DrugVendorsBloc>>(
        l, [](L& l, qint64 drugId, HolderPtr<DrugVendorsBloc> vendors) {
            return own(new DrugProductListBloc(drugId, l.get<DrugProductsClient>(), vendors.get()));
        });
}

void registerDrugProductDetailsBloc(ServiceLocator& l)
{
    registerHolderFactoryParam<DrugProductDetailsBloc, HolderPtr<DrugVendorsBloc>>(
        l, [](L& l, HolderPtr<DrugVendorsBloc> vendors) {
            // No product is named here: the bloc starts with just the client and the vendors bloc.
            return own(new DrugProductDetailsBloc(l.get<DrugProductsClient>(), vendors.get()));
        });
}

void registerProductImagesBloc(ServiceLocator& l)
{
    registerHolderFactoryParam<ProductImagesBloc, qint64, HolderPtr<DrugProductDetailsBloc>,
        QString>(
        l, [](L& l, qint64 patientId, HolderPtr<DrugProductDetailsBloc> details, QString upc) {
            // Photos go through the patients client, not the products client, because they belong
            // to a patient. The lambda owns its copy of upc, so it can be moved into the bloc.
            return own(new ProductImagesBloc(
                patientId, l.get<PatientsClient>(), details.get(), std::move(upc)));
        });
}

void registerProductNoteBloc(ServiceLocator& l)
{
    registerHolderFactoryParam<ProductNoteBloc, qint64, HolderPtr<DrugProductDetailsBloc>>(
        l, [](L& l, qint64 patientId, HolderPtr<DrugProductDetailsBloc> details) {
            // Follows the same details bloc type as the images entry, but takes no upc.
            return own(new ProductNoteBloc(patientId, l.get<PatientsClient>(), details.get()));
        });
}

} // namespace zqv
