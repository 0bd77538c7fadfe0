#include "features/drugs/utils/utils.h"

#include "features/drugs/presentation/router/drugs_routes.h"
#include "router/stack_router.h"

namespace zqv {

namespace {

// The drug's details with the product as the only page of its product tab.
Route drugProductRoute(qint64 drugId, const QString& upc)
{
    return DrugDetailsRoute({ .drugId = drugId },
        QList<Route> { DrugProductDetailsMobileRoute({ .drugId = drugId, .upc = upc }) });
}

} // namespace

void pushProductPage(StackRouter& router, Route route)
{
    router.push(std::move(route));
}

void replaceProductPage(StackRouter& router, Route route)
{
    // The popped page goes later (deleteLater), so the router is still there to push on.
    router.pop();
    router.push(std::move(route));
}

Route productRouteOf(const QString& barcode, const PatientDrugSearchResult& result)
{
    return std::visit(
        [&](const auto& found) -> Route {
            using Found = std::decay_t<decltype(found)>;
            if constexpr (std::is_same_v<Found, DrugLocalSearchResult>) {
                return drugProductRoute(found.drugId, found.upc);
            } else if constexpr (std::is_same_v<Found, VendorSearchResult>) {
                if (const auto drugId = found.product.product.drugId)
                    return drugProductRoute(*drugId, found.upc);
                return DrugProductExternalMobileRoute({ .upc = found.upc });
            } else {
                return DrugProductNotFoundMobileRoute({ .upc = barcode });
            }
        },
        result);
}

void barcodeRedirect(StackRouter& router, const QString& barcode,
    const PatientDrugSearchResult& result, ProductNavigation navigate)
{
    navigate(router, productRouteOf(barcode, result));
}

} // namespace zqv
