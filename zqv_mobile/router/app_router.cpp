#include "router/app_router.h"

#include "router/app_routes.h"

namespace zqv {

namespace {
QString qml(const char* file)
{
    return QStringLiteral("qrc:/qt/qml/Zqv/router/") + QString::fromUtf8(file);
}
} // namespace

AppRouter::AppRouter(QObject* parent)
    : StackRouter(routes(), pageBuilders(), parent)
{
    setPath(u"/");
}

StackRouter* AppRouter::mainRouter() const
{
    const auto all = pages();
    return all.isEmpty() ? nullptr : all.first()->childRouter();
}

const QList<RouteEntry>& AppRouter::routes()
{
    return appRouteTable();
}

PageBuilders AppRouter::pageBuilders()
{
    return makePageBuilders(routes(), components(), placeholderComponent());
}

const QHash<QString, QString>& AppRouter::components()
{
    // Screens join this table as they are written.
    static const QHash<QString, QString> table {
        { MainRoutePage::routeName, qml("MainRoutePage.qml") },
        { NonAuthorizedRoute::routeName, qml("NestedRouterPage.qml") },
        { AuthorizedRoute::routeName, qml("NestedRouterPage.qml") },
        { DiseasesRoute::routeName, qml("NestedRouterPage.qml") },
        { PatientDetailsRouter::routeName, qml("NestedRouterPage.qml") },
    };
    return table;
}

QString AppRouter::placeholderComponent()
{
    return qml("RoutePlaceholderPage.qml");
}

} // namespace zqv
