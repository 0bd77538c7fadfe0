/*
 * Loads a product by its code and emits loading, then the product or an error. A direct request
 * names the product, while a refresh takes it from the loaded state; both end in loadById. A
 * change of vendor is turned into a refresh event.
 */
#include "features/drugs/application/blocs/drug_product_details/drug_product_details_bloc.h"

#include "core/errors/future_extensions.h"
#include "features/drugs/application/blocs/drug_vendors/drug_vendors_bloc.h"
#include "features/drugs/data/api/drug_products_client.h"

namespace zqv {

DrugProductDetailsBloc::DrugProductDetailsBloc(
    std::shared_ptr<DrugProductsClient> client, DrugVendorsBloc* vendors)
    : Bloc(DrugProductDetailsEmpty {})
    , m_client(std::move(client))
    , m_vendors(vendors)
{
    on<DrugProductDetailsRefreshRequested>([this](DrugProductDetailsRefreshRequested,
                                               DrugProductDetailsState seen) -> QCoro::Task<void> {
        const auto* loaded = std::get_if<DrugProductDetailsLoaded>(&seen);
        // Only a loaded state holds a code to load again, so a refresh seen during a load or after
        // an error does nothing.
        if (!loaded)
            co_return;
        const DrugProductLookup product = loaded->drug.product;
        emit(DrugProductDetailsLoading {});
        co_await loadById(product.upc, product.drugId);
    });
    on<DrugProductDetailsLoadDrugProduct>(
        [this](DrugProductDetailsLoadDrugProduct e) -> QCoro::Task<void> {
            emit(DrugProductDetailsLoading {});
            co_await loadById(e.upc, e.drugId);
        });
    if (vendors)
        keep(vendors->listenVendorId([this](std::optional<qint64> id) {
            // Picking the shop tab (id -1) leaves the loaded product as it is.
            if (asksForProducts(id))
                add(DrugProductDetailsRefreshRequested {});
        }));
}

QCoro::Task<void> DrugProductDetailsBloc::loadById(QString upc, std::optional<qint64> drugId)
{
    // Read when the load starts, not when the event was added, so the newest pick counts. If the
    // vendors holder is gone, the pointer is null and no vendor is passed.
    const std::optional<qint64> vendorId = m_vendors ? m_vendors->selectedVendorId() : std::nullopt;
    auto product = co_await catchFailure(m_client->getProduct(std::move(upc), drugId, vendorId));
    if (product)
        emit(DrugProductDetailsLoaded { std::move(*product) });
    else
        emit(DrugProductDetailsError {});
}

} // namespace zqv

#include "moc_drug_product_details_bloc.cpp"
