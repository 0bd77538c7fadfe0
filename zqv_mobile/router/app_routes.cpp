#include "router/app_routes.h"

#include <QHash>
#include <functional>

namespace zqv {

const RouteEntry* findEntry(const QList<RouteEntry>& entries, QStringView name)
{
    for (const auto& entry : entries)
        if (!entry.isRedirect() && entry.name == name)
            return &entry;
    return nullptr;
}

namespace {

using K = PageKind;

RouteEntry leaf(const char* name, const char* path, PageKind kind = K::adaptive)
{
    return { QString::fromUtf8(name), QString::fromUtf8(path), kind, false, {}, {} };
}

RouteEntry parent(const char* name, const char* path, PageKind kind, QList<RouteEntry> children)
{
    return { QString::fromUtf8(name), QString::fromUtf8(path), kind, false, {},
        std::move(children) };
}

// The routes open to everybody; both the signed-out and the signed-in stack hold them.
QList<RouteEntry> catalogueRoutes()
{
    return {
        leaf("SearchRoute", "search"),
        parent("DdiRoute", "interaciton/:drugId", K::adaptive,
            { leaf("DrugDrugWatchlistInteractionRoute", ":watchlistId", K::noTransition),
                leaf("DrugDrugInteractionRoute", "drug", K::noTransition) }),
        parent("DrugDetailsRoute", "drug/:drugId", K::adaptive,
            { leaf("DrugProductListMobileRoute", ""),
                leaf("DrugProductDetailsMobileRoute", ":upc") }),
        leaf("DrugProductNotFoundMobileRoute", "product/notfound/:upc"),
        leaf("DrugProductExternalMobileRoute", "product/external/:upc"),
        parent("DiseasesRoute", "diseases", K::adaptive,
            { leaf("DiseaseListRoute", ""), leaf("DiseaseDetailsRoute", ":diseaseId") }),
    };
}

QList<RouteEntry> signedOutRoutes()
{
    QList<RouteEntry> routes { leaf("SignInRoute", ""),
        leaf("ForgotPasswordRoute", "forgotpassword"),
        leaf("CreateAccountRoute", "createaccount") };
    routes.append(catalogueRoutes());
    return routes;
}

QList<RouteEntry> signedInRoutes()
{
    RouteEntry redirect { {}, QString(), K::adaptive, true, QStringLiteral("search"), {} };
    QList<RouteEntry> routes {
        redirect,
        parent("PatientsRouter", "patients", K::adaptive,
            { leaf("PatientsListRoute", ""),
                parent("PatientDetailsRouter", "empty-router-page", K::adaptive,
                    { parent("PatientDetailsRoute", ":patientId", K::adaptive,
                          { leaf("PatientDetailsBody", ""),
                              leaf("DepartmentsManagementRoute", "departments/:departmentId") }),
                        leaf("PatientDepartmentDetailsContainer",
                            ":patientId/departments/:departmentName/:diseaseIds/"
                            ":selectedDiseaseId") }) }),
        parent("WatchlistRoute", "watchlists", K::adaptive,
            { leaf("WatchListRoute", ""), leaf("WatchlistCreateUpdateRoute", "createUpdate"),
                parent("WatchlistManageViewRoute", "manage", K::adaptive,
                    { leaf("WatchlistManageView", "") }) }),
    };
    routes.append(catalogueRoutes());
    routes.append({
        leaf("CreatePatientProfileRoute", "createpatientprofile"),
        parent("DrugsScreenRoute", "drugs", K::adaptive, { leaf("DrugListRoute", "") }),
        leaf("ProductScanHistoryRoute", "scanhistory"),
        leaf("DeleteAccountRoute", "account"),
        leaf("SettingsRoute", "settings"),
    });
    return routes;
}

Route make(const char* name, const char* pattern, RouteArgs args, PathParams params,
    std::optional<QList<Route>> children = std::nullopt)
{
    return Route { QString::fromUtf8(name), QString::fromUtf8(pattern), std::move(args),
        std::move(params), std::move(children) };
}

} // namespace

const QList<RouteEntry>& appRouteTable()
{
    static const QList<RouteEntry> table {
        parent("MainRoutePage", "/", K::adaptive,
            { leaf("SplashRoute", "splash", K::material),
                parent("NonAuthorizedRoute", "empty-router-screen", K::material, signedOutRoutes()),
                leaf("ForgotPasswordConfirmationRoute", "forgotpassword/confirm/:uid/:token",
                    K::material),
                leaf("PdfPreviewRoute", "PdfPreviewScreen", K::material),
                parent("AuthorizedRoute", "empty-router-screen", K::material, signedInRoutes()) }),
    };
    return table;
}

ForgotPasswordConfirmationRoute::ForgotPasswordConfirmationRoute(
    ForgotPasswordConfirmationRouteArgs args)
    : Route(make(routeName, pattern, args,
        { { QStringLiteral("token"), args.token }, { QStringLiteral("uid"), args.uid } }))
{
}

DdiRoute::DdiRoute(DdiRouteArgs args)
    : Route(make(routeName, pattern, args, { { QStringLiteral("drugId"), args.drugId } }))
{
}

DrugDetailsRoute::DrugDetailsRoute(DrugDetailsRouteArgs args, std::optional<QList<Route>> children)
    : Route(make(routeName, pattern, args, { { QStringLiteral("drugId"), args.drugId } },
        std::move(children)))
{
}

DrugProductListMobileRoute::DrugProductListMobileRoute(DrugProductListMobileRouteArgs args)
    : Route(make(routeName, pattern, args, { { QStringLiteral("drugId"), args.drugId } }))
{
}

DrugProductDetailsMobileRoute::DrugProductDetailsMobileRoute(DrugProductDetailsMobileRouteArgs args)
    : Route(make(routeName, pattern, args,
        { { QStringLiteral("drugId"), args.drugId }, { QStringLiteral("upc"), args.upc } }))
{
    // An absent patient id is left out rather than carried as a null parameter.
    if (args.patientId)
        params.insert(QStringLiteral("patientId"), *args.patientId);
}

DrugProductNotFoundMobileRoute::DrugProductNotFoundMobileRoute(
    DrugProductNotFoundMobileRouteArgs args)
    : Route(make(routeName, pattern, args, { { QStringLiteral("upc"), args.upc } }))
{
}

DrugProductExternalMobileRoute::DrugProductExternalMobileRoute(
    DrugProductExternalMobileRouteArgs args)
    : Route(make(routeName, pattern, args, { { QStringLiteral("upc"), args.upc } }))
{
}

DiseasesRoute::DiseasesRoute(std::optional<QList<Route>> children)
    : Route(make(routeName, pattern, {}, {}, std::move(children)))
{
}

DiseaseDetailsRoute::DiseaseDetailsRoute(DiseaseDetailsRouteArgs args)
    : Route(make(routeName, pattern, args, { { QStringLiteral("id"), args.id } }))
{
}

PatientDetailsRouter::PatientDetailsRouter(std::optional<QList<Route>> children)
    : Route(make(routeName, pattern, {}, {}, std::move(children)))
{
}

PatientDetailsRoute::PatientDetailsRoute(PatientDetailsRouteArgs args)
    : Route(make(routeName, pattern, args, { { QStringLiteral("patientId"), args.patientId } }))
{
}

PatientDepartmentDetailsContainer::PatientDepartmentDetailsContainer(
    PatientDepartmentDetailsContainerArgs args)
    : Route(make(routeName, pattern, args,
        { { QStringLiteral("patientId"), args.patientId },
            { QStringLiteral("departmentName"), args.departmentName },
            { QStringLiteral("diseaseIds"), args.diseaseIds },
            { QStringLiteral("selectedDiseaseId"), args.selectedDiseaseId } }))
{
}

DepartmentsManagementRoute::DepartmentsManagementRoute(DepartmentsManagementRouteArgs args)
    : Route(make(routeName, pattern, args, {}))
{
}

WatchlistRoute::WatchlistRoute(WatchlistRouteArgs args)
    : Route(make(routeName, pattern, args, { { QStringLiteral("patientId"), args.patientId } }))
{
}

namespace {

// Reads one field of a record from its QML form; false when a required field is missing or
// of the wrong kind.
bool readField(const QVariant& in, qint64& out)
{
    if (!in.isValid() || in.isNull())
        return false;
    const auto type = in.metaType().id();
    if (type == QMetaType::Double || type == QMetaType::Float) {
        const double d = in.toDouble();
        if (d != static_cast<double>(static_cast<qint64>(d)))
            return false;
        out = static_cast<qint64>(d);
        return true;
    }
    if (type == QMetaType::QString)
        return false;
    bool ok = false;
    out = in.toLongLong(&ok);
    return ok;
}

bool readField(const QVariant& in, QString& out)
{
    if (in.metaType().id() != QMetaType::QString)
        return false;
    out = in.toString();
    return true;
}

bool readField(const QVariant& in, RoutePatient& out)
{
    if (!in.canConvert<QVariantMap>())
        return false;
    out = in.toMap();
    return true;
}

template <class T> bool readField(const QVariant& in, std::optional<T>& out)
{
    if (!in.isValid() || in.isNull()) {
        out.reset();
        return true;
    }
    T value {};
    if (!readField(in, value))
        return false;
    out = std::move(value);
    return true;
}

template <class R> std::optional<R> recordFromMap(const QVariantMap& fields)
{
    R record {};
    bool ok = true;
    forEachField<R>([&](const auto& f) {
        if (ok)
            ok = readField(fields.value(QString::fromUtf8(f.name)), record.*(f.member));
    });
    if (!ok)
        return std::nullopt;
    return record;
}

using Factory
    = std::function<std::optional<Route>(const QVariantMap&, std::optional<QList<Route>>)>;

template <class RouteT, class Args> Factory withArgs()
{
    return [](const QVariantMap& fields,
               std::optional<QList<Route>> children) -> std::optional<Route> {
        auto args = recordFromMap<Args>(fields);
        if (!args)
            return std::nullopt;
        Route route = RouteT(*args);
        if (children)
            route.initialChildren = std::move(children);
        return route;
    };
}

template <class RouteT> Factory plain()
{
    return [](const QVariantMap&, std::optional<QList<Route>> children) -> std::optional<Route> {
        Route route = RouteT();
        route.initialChildren = std::move(children);
        return route;
    };
}

const QHash<QString, Factory>& factories()
{
    static const QHash<QString, Factory> table {
        { MainRoutePage::routeName, plain<MainRoutePage>() },
        { SplashRoute::routeName, plain<SplashRoute>() },
        { NonAuthorizedRoute::routeName, plain<NonAuthorizedRoute>() },
        { PdfPreviewRoute::routeName, plain<PdfPreviewRoute>() },
        { AuthorizedRoute::routeName, plain<AuthorizedRoute>() },
        { SignInRoute::routeName, plain<SignInRoute>() },
        { ForgotPasswordRoute::routeName, plain<ForgotPasswordRoute>() },
        { CreateAccountRoute::routeName, plain<CreateAccountRoute>() },
        { SearchRoute::routeName, plain<SearchRoute>() },
        { DrugDrugWatchlistInteractionRoute::routeName,
            plain<DrugDrugWatchlistInteractionRoute>() },
        { DrugDrugInteractionRoute::routeName, plain<DrugDrugInteractionRoute>() },
        { DiseaseListRoute::routeName, plain<DiseaseListRoute>() },
        { PatientsRouter::routeName, plain<PatientsRouter>() },
        { PatientsListRoute::routeName, plain<PatientsListRoute>() },
        { PatientDetailsBody::routeName, plain<PatientDetailsBody>() },
        { WatchListRoute::routeName, plain<WatchListRoute>() },
        { WatchlistCreateUpdateRoute::routeName, plain<WatchlistCreateUpdateRoute>() },
        { WatchlistManageViewRoute::routeName, plain<WatchlistManageViewRoute>() },
        { WatchlistManageView::routeName, plain<WatchlistManageView>() },
        { CreatePatientProfileRoute::routeName, plain<CreatePatientProfileRoute>() },
        { DrugsScreenRoute::routeName, plain<DrugsScreenRoute>() },
        { DrugListRoute::routeName, plain<DrugListRoute>() },
        { ProductScanHistoryRoute::routeName, plain<ProductScanHistoryRoute>() },
        { DeleteAccountRoute::routeName, plain<DeleteAccountRoute>() },
        { SettingsRoute::routeName, plain<SettingsRoute>() },
        { DiseasesRoute::routeName,
            [](const QVariantMap&, std::optional<QList<Route>> c) -> std::optional<Route> {
                return DiseasesRoute(std::move(c));
            } },
        { PatientDetailsRouter::routeName,
            [](const QVariantMap&, std::optional<QList<Route>> c) -> std::optional<Route> {
                return PatientDetailsRouter(std::move(c));
            } },
        { DrugDetailsRoute::routeName,
            [](const QVariantMap& fields, std::optional<QList<Route>> c) -> std::optional<Route> {
                auto args = recordFromMap<DrugDetailsRouteArgs>(fields);
                if (!args)
                    return std::nullopt;
                return DrugDetailsRoute(*args, std::move(c));
            } },
        { ForgotPasswordConfirmationRoute::routeName,
            withArgs<ForgotPasswordConfirmationRoute, ForgotPasswordConfirmationRouteArgs>() },
        { DdiRoute::routeName, withArgs<DdiRoute, DdiRouteArgs>() },
        { DrugProductListMobileRoute::routeName,
            withArgs<DrugProductListMobileRoute, DrugProductListMobileRouteArgs>() },
        { DrugProductDetailsMobileRoute::routeName,
            withArgs<DrugProductDetailsMobileRoute, DrugProductDetailsMobileRouteArgs>() },
        { DrugProductNotFoundMobileRoute::routeName,
            withArgs<DrugProductNotFoundMobileRoute, DrugProductNotFoundMobileRouteArgs>() },
        { DrugProductExternalMobileRoute::routeName,
            withArgs<DrugProductExternalMobileRoute, DrugProductExternalMobileRouteArgs>() },
        { DiseaseDetailsRoute::routeName,
            withArgs<DiseaseDetailsRoute, DiseaseDetailsRouteArgs>() },
        { PatientDetailsRoute::routeName,
            withArgs<PatientDetailsRoute, PatientDetailsRouteArgs>() },
        { PatientDepartmentDetailsContainer::routeName,
            withArgs<PatientDepartmentDetailsContainer, PatientDepartmentDetailsContainerArgs>() },
        { DepartmentsManagementRoute::routeName,
            withArgs<DepartmentsManagementRoute, DepartmentsManagementRouteArgs>() },
        { WatchlistRoute::routeName, withArgs<WatchlistRoute, WatchlistRouteArgs>() },
    };
    return table;
}

} // namespace

std::optional<Route> routeFromMap(
    QStringView name, const QVariantMap& fields, std::optional<QList<Route>> children)
{
    const auto it = factories().constFind(name.toString());
    if (it == factories().constEnd())
        return std::nullopt;
    return (*it)(fields, std::move(children));
}

} // namespace zqv
