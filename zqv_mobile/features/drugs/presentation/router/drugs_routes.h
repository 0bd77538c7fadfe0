/*
 * Declares the pages of the drug feature as routes: each pairs a path pattern with a QML
 * component, and those with arguments name an args record. Drug details is the parent of the
 * product pages: its pattern supplies the drug id, and the product list and product details add
 * their own parts below it. The not-found and external pages stand apart and know a scanned code
 * only. Plain routes at the end cover the catalogue and the scan history.
 */
#pragma once

#include "router/route_definition.h"

namespace zqv {

struct DrugDetailsRouteArgs {
    qint64 drugId = 0;
    // Optional, and not among the route's pathKeys, which list drugId alone.
    std::optional<qint64> pateintId;
    // The fields pass null where the data models pass a JSON key.
    ZQV_RECORD(DrugDetailsRouteArgs)
    ZQV_FIELDS(field("drugId", nullptr, &DrugDetailsRouteArgs::drugId),
        field("pateintId", nullptr, &DrugDetailsRouteArgs::pateintId))
};

struct DrugDetailsRoute : ArgsRoute<DrugDetailsRoute, DrugDetailsRouteArgs> {
    static constexpr const char* routeName = "DrugDetailsRoute";
    // Drug 12 has the path "drug/12".
    static constexpr const char* pattern = "drug/:drugId";
    static constexpr const char* component
        = "features/drugs/presentation/screens/drug_details/DrugDetailsScreen.qml";
    // The array's size is part of its type, so it must grow with the list.
    static constexpr std::array<const char*, 1> pathKeys { "drugId" };
    using ArgsRoute::ArgsRoute;
};

struct DrugProductListMobileRouteArgs {
    qint64 drugId = 0;
    ZQV_RECORD(DrugProductListMobileRouteArgs)
    ZQV_FIELDS(field("drugId", nullptr, &DrugProductListMobileRouteArgs::drugId))
};

struct DrugProductListMobileRoute
    : ArgsRoute<DrugProductListMobileRoute, DrugProductListMobileRouteArgs> {
    static constexpr const char* routeName = "DrugProductListMobileRoute";
    // Adds no path part of its own: below drug 12 the list stays at "drug/12".
    static constexpr const char* pattern = "";
    static constexpr const char* component
        = "features/drugs/presentation/screens/DrugProductListView.qml";
    // The drugId is listed although this pattern has no such part; it stands in the parent's
    // pattern, "drug/:drugId".
    static constexpr std::array<const char*, 1> pathKeys { "drugId" };
    using ArgsRoute::ArgsRoute;
};

struct DrugProductDetailsMobileRouteArgs {
    qint64 drugId = 0;
    // Text, not a number, so leading zeros survive: "0012" and "12" are different codes.
    QString upc;
    std::optional<qint64> patientId;
    ZQV_RECORD(DrugProductDetailsMobileRouteArgs)
    ZQV_FIELDS(field("drugId", nullptr, &DrugProductDetailsMobileRouteArgs::drugId),
        field("upc", nullptr, &DrugProductDetailsMobileRouteArgs::upc),
        field("patientId", nullptr, &DrugProductDetailsMobileRouteArgs::patientId))
};

/// Its parameters carry the patient id too, when there is one; one that is missing or not
/// a number leaves the page without one.
struct DrugProductDetailsMobileRoute
    : ArgsRoute<DrugProductDetailsMobileRoute, DrugProductDetailsMobileRouteArgs> {
    static constexpr const char* routeName = "DrugProductDetailsMobileRoute";
    // Relative to the parent: code "0012" of drug 12 gives "drug/12/0012".
    static constexpr const char* pattern = ":upc";
    static constexpr const char* component
        = "features/drugs/presentation/screens/DrugProductDetailsView.qml";
    // The patterns hold places for drugId and upc but none for patientId, so the patient id is not
    // part of the path they describe.
    static constexpr std::array<const char*, 3> pathKeys { "drugId", "upc", "patientId" };
    using ArgsRoute::ArgsRoute;
};

struct DrugProductNotFoundMobileRouteArgs {
    QString upc;
    ZQV_RECORD(DrugProductNotFoundMobileRouteArgs)
    ZQV_FIELDS(field("upc", nullptr, &DrugProductNotFoundMobileRouteArgs::upc))
};

// Opened for a scan record without a drugProductId.
struct DrugProductNotFoundMobileRoute
    : ArgsRoute<DrugProductNotFoundMobileRoute, DrugProductNotFoundMobileRouteArgs> {
    static constexpr const char* routeName = "DrugProductNotFoundMobileRoute";
    // The fixed middle part keeps this path apart from "product/external/:upc", which has the same
    // shape.
    static constexpr const char* pattern = "product/notfound/:upc";
    static constexpr const char* component
        = "features/drugs/presentation/screens/DrugProductNotFoundMobileScreen.qml";
    static constexpr std::array<const char*, 1> pathKeys { "upc" };
    using ArgsRoute::ArgsRoute;
};

// Holds no drug id, because this page is for a matched product that has no drug in the catalogue.
struct DrugProductExternalMobileRouteArgs {
    QString upc;
    ZQV_RECORD(DrugProductExternalMobileRouteArgs)
    ZQV_FIELDS(field("upc", nullptr, &DrugProductExternalMobileRouteArgs::upc))
};

struct DrugProductExternalMobileRoute
    : ArgsRoute<DrugProductExternalMobileRoute, DrugProductExternalMobileRouteArgs> {
    static constexpr const char* routeName = "DrugProductExternalMobileRoute";
    static constexpr const char* pattern = "product/external/:upc";
    static constexpr const char* component
        = "features/drugs/presentation/screens/DrugProductExternalMobileScreen.qml";
    // Must match the name after the colon in the pattern and the field name in the args.
    static constexpr std::array<const char*, 1> pathKeys { "upc" };
    using ArgsRoute::ArgsRoute;
};

// The catalogue's route hosts a stack of its own, whose one page is the catalogue.
ZQV_PLAIN_ROUTE(DrugsScreenRoute, "drugs", "router/NestedRouterPage.qml")
ZQV_PLAIN_ROUTE(DrugListRoute, "", "features/drugs/presentation/screens/drugs/DrugsScreen.qml")
ZQV_PLAIN_ROUTE(ProductScanHistoryRoute, "scanhistory",
    "features/drugs/presentation/screens/product_scan_history/ProductScanHistoryScreen.qml")

} // namespace zqv
