#pragma once

#include "router/route.h"
#include "router/route_entry.h"

namespace zqv {

/// The application's route tree: one root entry, "/", whose page is `MainRoutePage`.
const QList<RouteEntry>& appRouteTable();

// Route values. Each class is named after its route and converts to a `Route`; the
// classes with arguments take their record (`DrugDetailsRoute({.drugId = 5})`) and fill the
// path parameters from it.

#define ZQV_PLAIN_ROUTE(Name, Path)                                                                \
    struct Name : Route {                                                                          \
        static constexpr const char* routeName = #Name;                                            \
        static constexpr const char* pattern = Path;                                               \
        Name()                                                                                     \
            : Route { QStringLiteral(#Name), QStringLiteral(Path), {}, {}, std::nullopt }          \
        {                                                                                          \
        }                                                                                          \
    };

ZQV_PLAIN_ROUTE(MainRoutePage, "/")
ZQV_PLAIN_ROUTE(SplashRoute, "splash")
ZQV_PLAIN_ROUTE(NonAuthorizedRoute, "empty-router-screen")
ZQV_PLAIN_ROUTE(PdfPreviewRoute, "PdfPreviewScreen")
ZQV_PLAIN_ROUTE(AuthorizedRoute, "empty-router-screen")
ZQV_PLAIN_ROUTE(SignInRoute, "")
ZQV_PLAIN_ROUTE(ForgotPasswordRoute, "forgotpassword")
ZQV_PLAIN_ROUTE(CreateAccountRoute, "createaccount")
ZQV_PLAIN_ROUTE(SearchRoute, "search")
ZQV_PLAIN_ROUTE(DrugDrugWatchlistInteractionRoute, ":watchlistId")
ZQV_PLAIN_ROUTE(DrugDrugInteractionRoute, "drug")
ZQV_PLAIN_ROUTE(DiseaseListRoute, "")
ZQV_PLAIN_ROUTE(PatientsRouter, "patients")
ZQV_PLAIN_ROUTE(PatientsListRoute, "")
ZQV_PLAIN_ROUTE(PatientDetailsBody, "")
ZQV_PLAIN_ROUTE(WatchListRoute, "")
ZQV_PLAIN_ROUTE(WatchlistCreateUpdateRoute, "createUpdate")
ZQV_PLAIN_ROUTE(WatchlistManageViewRoute, "manage")
ZQV_PLAIN_ROUTE(WatchlistManageView, "")
ZQV_PLAIN_ROUTE(CreatePatientProfileRoute, "createpatientprofile")
ZQV_PLAIN_ROUTE(DrugsScreenRoute, "drugs")
ZQV_PLAIN_ROUTE(DrugListRoute, "")
ZQV_PLAIN_ROUTE(ProductScanHistoryRoute, "scanhistory")
ZQV_PLAIN_ROUTE(DeleteAccountRoute, "account")
ZQV_PLAIN_ROUTE(SettingsRoute, "settings")

#undef ZQV_PLAIN_ROUTE

struct ForgotPasswordConfirmationRoute : Route {
    static constexpr const char* routeName = "ForgotPasswordConfirmationRoute";
    static constexpr const char* pattern = "forgotpassword/confirm/:uid/:token";
    explicit ForgotPasswordConfirmationRoute(ForgotPasswordConfirmationRouteArgs args);
};

struct DdiRoute : Route {
    static constexpr const char* routeName = "DdiRoute";
    static constexpr const char* pattern = "interaciton/:drugId";
    explicit DdiRoute(DdiRouteArgs args);
};

struct DrugDetailsRoute : Route {
    static constexpr const char* routeName = "DrugDetailsRoute";
    static constexpr const char* pattern = "drug/:drugId";
    explicit DrugDetailsRoute(
        DrugDetailsRouteArgs args, std::optional<QList<Route>> children = std::nullopt);
};

struct DrugProductListMobileRoute : Route {
    static constexpr const char* routeName = "DrugProductListMobileRoute";
    static constexpr const char* pattern = "";
    explicit DrugProductListMobileRoute(DrugProductListMobileRouteArgs args);
};

struct DrugProductDetailsMobileRoute : Route {
    static constexpr const char* routeName = "DrugProductDetailsMobileRoute";
    static constexpr const char* pattern = ":upc";
    explicit DrugProductDetailsMobileRoute(DrugProductDetailsMobileRouteArgs args);
};

struct DrugProductNotFoundMobileRoute : Route {
    static constexpr const char* routeName = "DrugProductNotFoundMobileRoute";
    static constexpr const char* pattern = "product/notfound/:upc";
    explicit DrugProductNotFoundMobileRoute(DrugProductNotFoundMobileRouteArgs args);
};

struct DrugProductExternalMobileRoute : Route {
    static constexpr const char* routeName = "DrugProductExternalMobileRoute";
    static constexpr const char* pattern = "product/external/:upc";
    explicit DrugProductExternalMobileRoute(DrugProductExternalMobileRouteArgs args);
};

struct DiseasesRoute : Route {
    static constexpr const char* routeName = "DiseasesRoute";
    static constexpr const char* pattern = "diseases";
    explicit DiseasesRoute(std::optional<QList<Route>> children = std::nullopt);
};

/// Carries its id under the parameter "id", although the pattern names it "diseaseId": the
/// page needs the record, a path alone cannot open it.
struct DiseaseDetailsRoute : Route {
    static constexpr const char* routeName = "DiseaseDetailsRoute";
    static constexpr const char* pattern = ":diseaseId";
    explicit DiseaseDetailsRoute(DiseaseDetailsRouteArgs args);
};

struct PatientDetailsRouter : Route {
    static constexpr const char* routeName = "PatientDetailsRouter";
    static constexpr const char* pattern = "empty-router-page";
    explicit PatientDetailsRouter(std::optional<QList<Route>> children = std::nullopt);
};

struct PatientDetailsRoute : Route {
    static constexpr const char* routeName = "PatientDetailsRoute";
    static constexpr const char* pattern = ":patientId";
    explicit PatientDetailsRoute(PatientDetailsRouteArgs args);
};

struct PatientDepartmentDetailsContainer : Route {
    static constexpr const char* routeName = "PatientDepartmentDetailsContainer";
    static constexpr const char* pattern
        = ":patientId/departments/:departmentName/:diseaseIds/:selectedDiseaseId";
    explicit PatientDepartmentDetailsContainer(PatientDepartmentDetailsContainerArgs args);
};

/// Carries no path parameters: its page reads the department from the record only.
struct DepartmentsManagementRoute : Route {
    static constexpr const char* routeName = "DepartmentsManagementRoute";
    static constexpr const char* pattern = "departments/:departmentId";
    explicit DepartmentsManagementRoute(DepartmentsManagementRouteArgs args);
};

struct WatchlistRoute : Route {
    static constexpr const char* routeName = "WatchlistRoute";
    static constexpr const char* pattern = "watchlists";
    explicit WatchlistRoute(WatchlistRouteArgs args);
};

/// A route value from its name and its record's fields as QML passes them (numbers and
/// texts by field name; optional fields may be missing or null). None when the name is no
/// route or a required field is missing or of the wrong kind.
std::optional<Route> routeFromMap(QStringView name, const QVariantMap& fields,
    std::optional<QList<Route>> children = std::nullopt);

} // namespace zqv
