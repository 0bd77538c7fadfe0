/*
 * Builds the root of the application and wires its long-lived parts together. The constructor
 * registers the object as error handler, then creates the state holders, each after those it
 * depends on, and finally lets the authentication state steer the main page. The destructor takes
 * this apart from the subscription inwards. Failures become one signal each, held back until the
 * window reports that it is ready.
 */
#include "app.h"

#include "core/blocs/deep_link/deep_link_bloc.h"
#include "core/blocs/environment/environment_bloc.h"
#include "core/di/service_locator.h"
#include "core/errors/error_services.h"
#include "core/network/http_client.h"
#include "core/repositories/environment_repository.h"
#include "core/services/crash_reporter.h"
#include "features/auth/applications/blocs/auth/auth_bloc.h"
#include "features/auth/applications/blocs/email_confirm/email_confirm_bloc.h"
#include "features/auth/data/api/auth_client.h"
#include "flavors.h"
#include "router/app_router.h"
#include "router/main_route_page.h"
#include "router/navigation_breadcrumbs.h"

#include <QStringList>

namespace zqv {

namespace {

// Reduces the authentication state to what routing needs. AuthInitial gives the default value, and
// a new state without a lambda here fails to compile.
RootAuth rootAuthOf(const AuthState& state)
{
    return std::visit(overloaded {
                          [](const AuthInitial&) { return RootAuth {}; },
                          [](const AuthAuthenticated& s) {
                              return RootAuth { RootAuth::Status::signedIn, s.account.userType,
                                  !s.account.patients.isEmpty(), s.account.id };
                          },
                          [](const AuthUnauthenticated&) {
                              return RootAuth { RootAuth::Status::signedOut, {}, false };
                          },
                      },
        state);
}

} // namespace

ZQVApp::ZQVApp(ServiceLocator& locator, DeepLinkSource* links, QStringList linkHosts,
    SplashControl* splash, CrashReporter* crashReporter, QObject* parent)
    : QObject(parent)
    , m_router(std::make_unique<AppRouter>())
{
    // Comes before the rest of the set-up, so a failure raised further down already finds its
    // handler; the window is not ready yet, so the text waits in m_pendingErrors.
    locator.registerSingleton<ErrorHandler>(*this);
    provideFailureServices({ this, crashReporter });

    if (crashReporter) {
        // The lambda keeps the bare pointer, so the reporter must outlive the navigation it
        // observes.
        m_breadcrumbs = std::make_unique<NavigationBreadcrumbs>(
            [crashReporter](const NavigationBreadcrumb& step) {
                crashReporter->addNavigationBreadcrumb(step.to);
            });
        m_router->addObserver(m_breadcrumbs.get());
    }

    // In this order: the environment's base URL is in the HTTP client before the
    // authentication check sends its first request.
    const auto repository = locator.get<EnvironmentRepository>();
    m_environmentBloc
        = new EnvironmentBloc(locator.get<HttpClient>(), repository, repository->getCurrent());

    m_deepLinkBloc = new DeepLinkBloc(links, std::move(linkHosts));
    m_deepLinkBloc->add(DeepLinkStarted {});

    // Only borrowed from the locator: the destructor closes the other three holders and leaves
    // this one alone.
    m_authBloc = locator.get<AuthBloc>().get();
    m_authBloc->add(AuthCheckAuthRequested {});

    m_emailConfirmBloc
        = new EmailConfirmBloc(m_authBloc, locator.get<AuthClient>(), m_deepLinkBloc);

    m_mainRoutePage = std::make_unique<MainRoutePageController>(
        m_router->mainRouter(), splash, [this] { Q_EMIT disclaimerRequested(); });
    m_mainRoutePage->follow(m_deepLinkBloc);
    // Applied by hand first, so the page has the current state without relying on listen() to
    // deliver it.
    m_mainRoutePage->setAuth(rootAuthOf(m_authBloc->state()));
    m_authSubscription = m_authBloc->listen(
        [this](const AuthState& state) { m_mainRoutePage->setAuth(rootAuthOf(state)); });
}

ZQVApp::~ZQVApp()
{
    // The callback uses m_mainRoutePage, so it must be cancelled before the page is reset, or a
    // late state change would go through a null pointer.
    m_authSubscription.cancel();
    m_mainRoutePage.reset();
    // Closed in reverse order of creation, because this holder was given the deep link holder.
    m_emailConfirmBloc->close();
    m_deepLinkBloc->close();
    m_environmentBloc->close();
}

QString ZQVApp::title() const
{
    return F::title();
}

void ZQVApp::handleError(Failure failure)
{
    const QString text = failure.messages.join(u' ');
    if (m_windowReady)
        Q_EMIT errorRaised(text);
    else
        m_pendingErrors.append(text);
}

void ZQVApp::windowReady()
{
    m_windowReady = true;
    // The list is emptied before the first signal goes out, so a second call repeats nothing. The
    // flag is already set, so a failure raised meanwhile is emitted directly.
    for (const QString& text : std::exchange(m_pendingErrors, {}))
        Q_EMIT errorRaised(text);
}

} // namespace zqv

#include "moc_app.cpp"
