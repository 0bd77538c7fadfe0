/*
 * Registers factories for the two search holders. The input bloc needs nothing; the product list
 * takes its client from the locator and its search holder from the caller.
 */
#include "features/search/search_entries.h"

#include "core/di/qml_holders.h"
#include "features/drugs/data/api/drug_products_client.h"
#include "features/search/application/blocs/global_search_input/global_search_input_bloc.h"
#include "features/search/application/blocs/product_list/product_list_bloc.h"

namespace zqv {

void registerGlobalSearchInputBloc(ServiceLocator& l)
{
    registerHolderFactory<GlobalSearchInputBloc>(
        l, [](ServiceLocator&) { return own(new GlobalSearchInputBloc); });
}

void registerProductListBloc(ServiceLocator& l)
{
    registerHolderFactoryParam<ProductListBloc, HolderPtr<SearchBloc>>(
        l, [](ServiceLocator& l, HolderPtr<SearchBloc> search) {
            // Only the raw pointer is passed on, so the search holder must be kept alive elsewhere
            // while the list follows it.
            return own(new ProductListBloc(l.get<DrugProductsClient>(), search.get()));
        });
}

} // namespace zqv
