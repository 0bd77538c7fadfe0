/*
 * Builds the root router from the route table and sets it to "/", whose page provides the nested
 * main router.
 */
#include "router/app_router.h"

#include "router/app_routes.h"

namespace zqv {

AppRouter::AppRouter(QObject* parent)
    : StackRouter(routes(), pageBuilders(), parent)
{
    setPath(u"/");
}

StackRouter* AppRouter::mainRouter() const
{
    // Null while the root stack is empty.
    const auto all = pages();
    return all.isEmpty() ? nullptr : all.first()->childRouter();
}

const QList<RouteEntry>& AppRouter::routes()
{
    return appRouteTable();
}

PageBuilders AppRouter::pageBuilders()
{
    return makePageBuilders(routes());
}

} // namespace zqv

#include "moc_app_router.cpp"
