#include "features/drugs/application/blocs/drug_product_list/drug_product_list_bloc.h"

#include "features/drugs/application/blocs/drug_vendors/drug_vendors_bloc.h"
#include "features/drugs/data/api/drug_products_client.h"

namespace zqv {

DrugProductListBloc::DrugProductListBloc(
    qint64 drugId, std::shared_ptr<DrugProductsClient> client, DrugVendorsBloc* vendors)
    : m_drugId(drugId)
    , m_client(std::move(client))
    , m_vendors(vendors)
{
    // A refresh starts a new generation of the list, so a page still on its way for the
    // vendor picked before is dropped when it arrives.
    if (vendors)
        keep(vendors->listenVendorId([this](std::optional<qint64> id) {
            if (asksForProducts(id))
                add(RefreshRequested {});
        }));
}

std::optional<qint64> DrugProductListBloc::vendorId() const
{
    return m_vendors ? m_vendors->selectedVendorId() : std::nullopt;
}

QCoro::Task<PaginatedResult<DrugProduct>> DrugProductListBloc::getPage(QString, qint64 page)
{
    co_return co_await m_client->getProductsForDrug(m_drugId, page, vendorId());
}

std::optional<QString> DrugProductListBloc::refreshQuery() const
{
    const std::optional<qint64> id = vendorId();
    return id ? QString::number(*id) : QStringLiteral("all");
}

} // namespace zqv

#include "moc_drug_product_list_bloc.cpp"
