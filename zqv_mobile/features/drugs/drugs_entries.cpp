#include "features/drugs/drugs_entries.h"

#include "core/di/core_entries.h"
#include "features/drugs/data/api/drug_products_client.h"
#include "features/drugs/data/api/drugs_client.h"

namespace zqv {

void registerDrugProductsClient(ServiceLocator& l)
{
    registerRestClient<DrugProductsClient, DrugProductsClientImpl>(l);
}

void registerDrugsClient(ServiceLocator& l)
{
    registerRestClient<DrugsClient, DrugsClientImpl>(l);
}

} // namespace zqv
