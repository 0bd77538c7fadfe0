#include "router/main_route_page.h"

#include "core/blocs/deep_link/deep_link_bloc.h"
#include "core/services/splash_control.h"
#include "features/auth/presentation/router/auth_routes.h"
#include "router/root_routes.h"
#include "router/stack_router.h"

#include <QPointer>
#include <QTimer>

namespace zqv {

Route mainRouteFor(const RootAuth& auth, const DeepLinkState& link)
{
    switch (auth.status) {
    case RootAuth::Status::checking:
        return SplashRoute();
    case RootAuth::Status::signedIn:
        // A pending reset link waits for the next sign-out.
        return AuthorizedRoute();
    case RootAuth::Status::signedOut:
        break;
    }
    if (const auto* reset = std::get_if<ForgotPasswordRequested>(&link))
        return ForgotPasswordConfirmationRoute({ .token = reset->token, .uid = reset->uid });
    return NonAuthorizedRoute();
}

bool switchesAccount(const RootAuth& previous, const RootAuth& next)
{
    return previous.status == RootAuth::Status::signedIn
        && next.status == RootAuth::Status::signedIn && previous.account != next.account;
}

bool showsDisclaimer(const RootAuth& previous, const RootAuth& next)
{
    const bool signsIn = (previous.status == RootAuth::Status::signedOut
                             && next.status == RootAuth::Status::signedIn)
        || switchesAccount(previous, next);
    return signsIn && next.userType == QLatin1String("Patient") && next.hasPatients;
}

MainRoutePageController::Scheduler MainRoutePageController::oneSecondLater()
{
    return [](std::function<void()> work) { QTimer::singleShot(1000, std::move(work)); };
}

MainRoutePageController::MainRoutePageController(StackRouter* router, SplashControl* splash,
    std::function<void()> showDisclaimer, Scheduler splashDelay, QObject* parent)
    : QObject(parent)
    , m_router(router)
    , m_splash(splash)
    , m_showDisclaimer(std::move(showDisclaimer))
    , m_splashDelay(std::move(splashDelay))
    , m_link(DeepLinkInitial {})
{
    rebuild();
}

MainRoutePageController::~MainRoutePageController() = default;

void MainRoutePageController::setAuth(const RootAuth& auth)
{
    const RootAuth previous = std::exchange(m_auth, auth);
    rebuild();
    if (auth.status != RootAuth::Status::checking && m_splash && m_splashDelay) {
        SplashControl* splash = m_splash;
        QPointer<MainRoutePageController> self(this);
        m_splashDelay([self, splash] {
            if (self)
                splash->removeSplash();
        });
    }
    if (showsDisclaimer(previous, auth) && m_showDisclaimer)
        m_showDisclaimer();
}

void MainRoutePageController::setDeepLink(const DeepLinkState& link)
{
    m_link = link;
    rebuild();
}

void MainRoutePageController::follow(DeepLinkBloc* bloc)
{
    m_linkSubscription.cancel();
    if (!bloc)
        return;
    m_linkSubscription = bloc->listen([this](const DeepLinkState& state) { setDeepLink(state); });
    setDeepLink(bloc->state());
}

void MainRoutePageController::rebuild()
{
    Route route = mainRouteFor(m_auth, m_link);
    // Only a change of the computed route or of the signed-in account touches the stack: a
    // token refresh or an account reload keeps the signed-in stack, and whatever was opened
    // above it, as it is. Another account gets a stack of new pages, as after a sign-out:
    // nothing of the previous account's pages and their holders stays.
    if (m_shown && *m_shown == route && m_shownAccount == m_auth.account)
        return;
    m_shown = route;
    m_shownAccount = m_auth.account;
    if (m_router)
        m_router->replaceStack({ std::move(route) });
}

} // namespace zqv

#include "moc_main_route_page.cpp"
