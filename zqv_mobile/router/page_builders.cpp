#include "router/page_builders.h"

#include "router/app_routes.h"

namespace zqv {

namespace {

std::optional<qint64> intParam(const PathParams& params, const char* key)
{
    const auto it = params.constFind(QString::fromUtf8(key));
    if (it == params.constEnd())
        return std::nullopt;
    return pathValueInt(*it);
}

std::optional<QString> textParam(const PathParams& params, const char* key)
{
    const auto it = params.constFind(QString::fromUtf8(key));
    if (it == params.constEnd())
        return std::nullopt;
    return pathValueText(*it);
}

bool takesArgs(QStringView name)
{
    static const QStringList names { ForgotPasswordConfirmationRoute::routeName,
        DdiRoute::routeName, DrugDetailsRoute::routeName, DrugProductListMobileRoute::routeName,
        DrugProductDetailsMobileRoute::routeName, DrugProductNotFoundMobileRoute::routeName,
        DrugProductExternalMobileRoute::routeName, DiseaseDetailsRoute::routeName,
        PatientDetailsRoute::routeName, PatientDepartmentDetailsContainer::routeName,
        DepartmentsManagementRoute::routeName, WatchlistRoute::routeName };
    return names.contains(name);
}

void collect(const QList<RouteEntry>& entries, QList<const RouteEntry*>& out)
{
    for (const auto& entry : entries) {
        if (!entry.isRedirect())
            out.append(&entry);
        collect(entry.children, out);
    }
}

} // namespace

std::optional<RouteArgs> argsFromParams(QStringView name, const PathParams& p)
{
    if (name == QLatin1StringView(ForgotPasswordConfirmationRoute::routeName)) {
        auto token = textParam(p, "token");
        auto uid = textParam(p, "uid");
        if (!token || !uid)
            return std::nullopt;
        return ForgotPasswordConfirmationRouteArgs { *token, *uid };
    }
    if (name == QLatin1StringView(DdiRoute::routeName)) {
        auto drugId = intParam(p, "drugId");
        if (!drugId)
            return std::nullopt;
        return DdiRouteArgs { *drugId };
    }
    if (name == QLatin1StringView(DrugDetailsRoute::routeName)) {
        auto drugId = intParam(p, "drugId");
        if (!drugId)
            return std::nullopt;
        return DrugDetailsRouteArgs { *drugId, std::nullopt };
    }
    if (name == QLatin1StringView(DrugProductListMobileRoute::routeName)) {
        auto drugId = intParam(p, "drugId");
        if (!drugId)
            return std::nullopt;
        return DrugProductListMobileRouteArgs { *drugId };
    }
    if (name == QLatin1StringView(DrugProductDetailsMobileRoute::routeName)) {
        auto drugId = intParam(p, "drugId");
        auto upc = textParam(p, "upc");
        if (!drugId || !upc)
            return std::nullopt;
        // A patient id that is missing or not a number leaves the page without one.
        return DrugProductDetailsMobileRouteArgs { *drugId, *upc, intParam(p, "patientId") };
    }
    if (name == QLatin1StringView(DrugProductNotFoundMobileRoute::routeName)) {
        auto upc = textParam(p, "upc");
        if (!upc)
            return std::nullopt;
        return DrugProductNotFoundMobileRouteArgs { *upc };
    }
    if (name == QLatin1StringView(DrugProductExternalMobileRoute::routeName)) {
        auto upc = textParam(p, "upc");
        if (!upc)
            return std::nullopt;
        return DrugProductExternalMobileRouteArgs { *upc };
    }
    if (name == QLatin1StringView(PatientDetailsRoute::routeName)) {
        auto patientId = intParam(p, "patientId");
        if (!patientId)
            return std::nullopt;
        return PatientDetailsRouteArgs { *patientId, std::nullopt };
    }
    if (name == QLatin1StringView(PatientDepartmentDetailsContainer::routeName)) {
        auto patientId = intParam(p, "patientId");
        auto departmentName = textParam(p, "departmentName");
        auto diseaseIds = textParam(p, "diseaseIds");
        auto selected = intParam(p, "selectedDiseaseId");
        if (!patientId || !departmentName || !diseaseIds || !selected)
            return std::nullopt;
        return PatientDepartmentDetailsContainerArgs { *patientId, *departmentName, *diseaseIds,
            *selected };
    }
    if (name == QLatin1StringView(WatchlistRoute::routeName)) {
        auto patientId = intParam(p, "patientId");
        if (!patientId)
            return std::nullopt;
        return WatchlistRouteArgs { *patientId };
    }
    // DiseaseDetailsRoute and DepartmentsManagementRoute need their record.
    return std::nullopt;
}

PageBuilders makePageBuilders(const QList<RouteEntry>& table,
    const QHash<QString, QString>& components, const QString& placeholder)
{
    QList<const RouteEntry*> entries;
    collect(table, entries);
    PageBuilders builders;
    for (const RouteEntry* entry : entries) {
        if (builders.contains(entry->name))
            continue; // the catalogue routes sit in both stacks with the same page
        const QString name = entry->name;
        const PageKind kind = entry->kind;
        const QString component = components.value(name);
        builders.insert(name, [=](const RouteData& data) -> std::expected<PageSpec, QString> {
            PageSpec page;
            page.kind = kind;
            if (takesArgs(name)) {
                if (!std::holds_alternative<std::monostate>(data.route.args)) {
                    page.args = data.route.args;
                } else if (auto built = argsFromParams(name, data.params)) {
                    page.args = *built;
                } else {
                    return std::unexpected(name
                        + QStringLiteral(" cannot be opened without its "
                                         "arguments"));
                }
            }
            if (component.isEmpty()) {
                // The placeholder takes the name only; the record stays on the page.
                page.component = placeholder;
                page.properties.insert(QStringLiteral("routeName"), name);
            } else {
                page.component = component;
                page.properties = argsProperties(page.args);
            }
            return page;
        });
    }
    return builders;
}

} // namespace zqv
