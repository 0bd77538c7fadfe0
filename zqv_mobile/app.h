#pragma once

#include "core/blocs/subscription.h"
#include "core/errors/error_handler.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace zqv {

class AppRouter;
class AuthBloc;
class CrashReporter;
class DeepLinkBloc;
class DeepLinkSource;
class EmailConfirmBloc;
class EnvironmentBloc;
class MainRoutePageController;
class NavigationBreadcrumbs;
class ServiceLocator;
class SplashControl;

/// The root component: makes the router, registers itself as the application's
/// `ErrorHandler`, creates the application-wide state holders in their order and hands them
/// to the QML tree (App.qml), which shows the routed pages.
class ZQVApp : public QObject, public ErrorHandler {
    Q_OBJECT
    // The property types must be complete where moc's code is compiled.
    Q_MOC_INCLUDE("router/app_router.h")
    Q_MOC_INCLUDE("core/blocs/environment/environment_bloc.h")
    Q_MOC_INCLUDE("core/blocs/deep_link/deep_link_bloc.h")
    Q_MOC_INCLUDE("features/auth/applications/blocs/auth/auth_bloc.h")
    Q_MOC_INCLUDE("features/auth/applications/blocs/email_confirm/email_confirm_bloc.h")
    QML_ELEMENT
    QML_UNCREATABLE("made by the start-up")
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(zqv::AppRouter* router READ router CONSTANT FINAL)
    Q_PROPERTY(zqv::EnvironmentBloc* environmentBloc READ environmentBloc CONSTANT FINAL)
    Q_PROPERTY(zqv::DeepLinkBloc* deepLinkBloc READ deepLinkBloc CONSTANT FINAL)
    Q_PROPERTY(zqv::AuthBloc* authBloc READ authBloc CONSTANT FINAL)
    Q_PROPERTY(zqv::EmailConfirmBloc* emailConfirmBloc READ emailConfirmBloc CONSTANT FINAL)

public:
    ZQVApp(ServiceLocator& locator, DeepLinkSource* links, QStringList linkHosts,
        SplashControl* splash, CrashReporter* crashReporter, QObject* parent = nullptr);
    ~ZQVApp() override;

    QString title() const;
    AppRouter* router() const { return m_router.get(); }
    EnvironmentBloc* environmentBloc() const { return m_environmentBloc; }
    DeepLinkBloc* deepLinkBloc() const { return m_deepLinkBloc; }
    AuthBloc* authBloc() const { return m_authBloc; }
    EmailConfirmBloc* emailConfirmBloc() const { return m_emailConfirmBloc; }

    /// Opens the error dialog over the current page; returns at once. A failure raised
    /// before the window can show dialogs is shown as soon as it can.
    void handleError(Failure failure) override;

    /// Called by the window once it can show dialogs.
    Q_INVOKABLE void windowReady();

Q_SIGNALS:
    /// The window opens one dialog per signal, with the text as plain text.
    void errorRaised(const QString& text);
    void disclaimerRequested();

private:
    std::unique_ptr<AppRouter> m_router;
    std::unique_ptr<NavigationBreadcrumbs> m_breadcrumbs;
    EnvironmentBloc* m_environmentBloc = nullptr;
    DeepLinkBloc* m_deepLinkBloc = nullptr;
    AuthBloc* m_authBloc = nullptr;
    EmailConfirmBloc* m_emailConfirmBloc = nullptr;
    std::unique_ptr<MainRoutePageController> m_mainRoutePage;
    Subscription m_authSubscription;
    bool m_windowReady = false;
    QStringList m_pendingErrors;
};

} // namespace zqv
