#include "router/app_router.h"

#include "router/app_routes.h"

namespace zqv {

namespace {
QString qml(const char* file)
{
    return QStringLiteral("qrc:/qt/qml/Zqv/router/") + QString::fromUtf8(file);
}

QString screen(const char* path)
{
    return QStringLiteral("qrc:/qt/qml/Zqv/") + QString::fromUtf8(path);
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
        { SplashRoute::routeName, screen("features/auth/presentation/SplashScreen.qml") },
        { SignInRoute::routeName, screen("features/auth/presentation/sign_in/SignInScreen.qml") },
        { CreateAccountRoute::routeName,
          screen("features/auth/presentation/create_account/CreateAccountScreen.qml") },
        { ForgotPasswordRoute::routeName,
          screen("features/auth/presentation/forgot_pass/ForgotPasswordScreen.qml") },
        { ForgotPasswordConfirmationRoute::routeName,
          screen("features/auth/presentation/forgot_pass/ForgotPasswordConfirmationScreen.qml") },
        { PdfPreviewRoute::routeName, screen("shared/screens/PdfPreviewScreen.qml") },
        { DeleteAccountRoute::routeName,
          screen("features/account/presentation/screens/delete_account/DeleteAccountScreen.qml") },
        { SettingsRoute::routeName, screen("features/settings/presentation/screens/SettingsScreen.qml") },
        { CreatePatientProfileRoute::routeName,
          screen("features/auth/presentation/create_account/CreatePatientProfileScreen.qml") },
    };
    return table;
}

QString AppRouter::placeholderComponent()
{
    return qml("RoutePlaceholderPage.qml");
}

} // namespace zqv
