/*
 * Supplies the paginated list with catalogue products: getPage awaits the client for one search
 * term and page number and passes its result on unchanged.
 */
#include "features/search/application/blocs/product_list/product_list_bloc.h"

#include "features/drugs/data/api/drug_products_client.h"

namespace zqv {

ProductListBloc::ProductListBloc(std::shared_ptr<DrugProductsClient> client, SearchBloc* searchBloc)
    : PaginatedListBloc(searchBloc, false)
    , m_client(std::move(client))
{
}

QCoro::Task<PaginatedResult<DrugProduct>> ProductListBloc::getPage(QString search, qint64 page)
{
    // The client asks 25 rows a page.
    co_return co_await m_client->getProducts(page, std::move(search));
}

} // namespace zqv

#include "moc_product_list_bloc.cpp"
