/*
 * Builds the application's route tree and hands out the same table on each call. Below the root
 * page, the signed-out and the signed-in area each hold their own list of routes, and both lists
 * take in the catalogue routes, so search, interactions, drug details and diseases can be opened
 * in either state. Where a row stands decides which route its page nests under.
 */
#include "router/app_routes.h"

#include "features/account/presentation/router/account_routes.h"
#include "features/auth/presentation/router/auth_routes.h"
#include "features/departments/presentation/router/departments_routes.h"
#include "features/diseases/presentation/router/diseases_routes.h"
#include "features/drugs/presentation/router/drugs_routes.h"
#include "features/drugs_interaction/presentation/router/drugs_interaction_routes.h"
#include "features/patients/presentation/router/patients_routes.h"
#include "features/search/presentation/router/search_routes.h"
#include "features/settings/presentation/router/settings_routes.h"
#include "features/watchlists/presentation/router/watchlists_routes.h"
#include "router/root_routes.h"
#include "shared/screens/shared_routes.h"

namespace zqv {

namespace {

using K = PageKind;

// Without arguments a row is an adaptive page with no children; a row with children has to spell
// out the kind first.
template <class R> RouteEntry row(K kind = K::adaptive, QList<RouteEntry> children = {})
{
    return routeRow<R>(kind, std::move(children));
}

// The routes open to everybody; both the signed-out and the signed-in stack hold them.
QList<RouteEntry> catalogueRoutes()
{
    // Built anew for each caller, so the two areas hold separate rows, and a route added here
    // becomes available in both.
    return {
        row<SearchRoute>(),
        row<DdiRoute>(K::adaptive,
            { row<DrugDrugWatchlistInteractionRoute>(K::noTransition),
                row<DrugDrugInteractionRoute>(K::noTransition) }),
        row<DrugDetailsRoute>(K::adaptive,
            { row<DrugProductListMobileRoute>(), row<DrugProductDetailsMobileRoute>() }),
        row<DrugProductNotFoundMobileRoute>(),
        row<DrugProductExternalMobileRoute>(),
        row<DiseasesRoute>(K::adaptive, { row<DiseaseListRoute>(), row<DiseaseDetailsRoute>() }),
    };
}

QList<RouteEntry> signedOutRoutes()
{
    // These rows stand in this list alone, so the signed-in area has no entry for them.
    QList<RouteEntry> routes { row<SignInRoute>(), row<ForgotPasswordRoute>(),
        row<CreateAccountRoute>() };
    routes.append(catalogueRoutes());
    return routes;
}

QList<RouteEntry> signedInRoutes()
{
    // The redirect row names the path "search" and brings no page class; SearchRoute itself joins
    // the list below, with the catalogue.
    QList<RouteEntry> routes {
        redirectRow("search"),
        row<PatientsRouter>(K::adaptive,
            { row<PatientsListRoute>(),
                row<PatientDetailsRouter>(K::adaptive,
                    { row<PatientDetailsRoute>(K::adaptive,
                          { row<PatientDetailsBody>(), row<DepartmentsManagementRoute>() }),
                        row<PatientDepartmentDetailsContainer>() }) }),
        row<WatchlistRoute>(K::adaptive,
            { row<WatchListRoute>(), row<WatchlistCreateUpdateRoute>(),
                row<WatchlistManageViewRoute>(K::adaptive, { row<WatchlistManageView>() }) }),
    };
    routes.append(catalogueRoutes());
    routes.append({
        row<CreatePatientProfileRoute>(),
        row<DrugsScreenRoute>(K::adaptive, { row<DrugListRoute>() }),
        row<ProductScanHistoryRoute>(),
        row<DeleteAccountRoute>(),
        row<SettingsRoute>(),
    });
    return routes;
}

} // namespace

const QList<RouteEntry>& appRouteTable()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. The routes that mainRouteFor can return are direct children here, because the
    // main route controller puts one of them alone on the stack. ForgotPasswordConfirmationRoute
    // is thus a sibling of NonAuthorizedRoute and takes its place when a reset link is pending.
    static const QList<RouteEntry> table {
        row<MainRoutePage>(K::adaptive,
            { row<SplashRoute>(K::material),
                row<NonAuthorizedRoute>(K::material, signedOutRoutes()),
                row<ForgotPasswordConfirmationRoute>(K::material),
                row<PdfPreviewRoute>(K::material),
                row<AuthorizedRoute>(K::material, signedInRoutes()) }),
    };
    return table;
}

} // namespace zqv
