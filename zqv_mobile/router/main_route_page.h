#pragma once

#include "core/blocs/deep_link/deep_link_state.h"
#include "core/blocs/subscription.h"
#include "router/route.h"

#include <QObject>
#include <functional>
#include <optional>

namespace zqv {

class DeepLinkBloc;
class SplashControl;
class StackRouter;

/// What the root page needs of the authentication state. The application fills it from
/// `AuthState`: initial → checking; authenticated → signedIn with the account's user type,
/// whether its patient list is non-empty and its id; unauthenticated → signedOut.
struct RootAuth {
    enum class Status { checking, signedIn, signedOut };
    Status status = Status::checking;
    QString userType;
    bool hasPatients = false;
    /// The signed-in account; none unless signed in.
    std::optional<qint64> account;
    bool operator==(const RootAuth&) const = default;
};

/// The one route of the root page's stack for these states: the splash while the stored
/// sign-in is checked, the signed-in stack, the reset confirmation of a pending reset link
/// when signed out, else the signed-out stack.
Route mainRouteFor(const RootAuth& auth, const DeepLinkState& link);

/// Whether a change of the authentication state shows the disclaimer: only a sign-in of a
/// patient with a patient record, from the signed-out state or over another account.
bool showsDisclaimer(const RootAuth& previous, const RootAuth& next);

/// Whether `next` signs in another account over the signed-in one of `previous`.
bool switchesAccount(const RootAuth& previous, const RootAuth& next);

/// Drives the root page's nested stack from the authentication and link states, removes
/// the native splash a second after the authentication state settles, and shows the
/// disclaimer on a patient's sign-in.
class MainRoutePageController : public QObject {
    Q_OBJECT

public:
    /// Runs `work` later (in the application: one second later).
    using Scheduler = std::function<void(std::function<void()> work)>;

    static Scheduler oneSecondLater();

    /// `router` is the root page's nested router; `showDisclaimer` opens the disclaimer
    /// dialog on the root navigator.
    MainRoutePageController(StackRouter* router, SplashControl* splash,
        std::function<void()> showDisclaimer, Scheduler splashDelay = oneSecondLater(),
        QObject* parent = nullptr);
    ~MainRoutePageController() override;

    /// A new authentication state.
    void setAuth(const RootAuth& auth);
    /// A new link state.
    void setDeepLink(const DeepLinkState& link);
    /// Follows the link states of `bloc` from its current one on.
    void follow(DeepLinkBloc* bloc);

    const RootAuth& auth() const { return m_auth; }

private:
    void rebuild();

    StackRouter* m_router;
    SplashControl* m_splash;
    std::function<void()> m_showDisclaimer;
    Scheduler m_splashDelay;
    RootAuth m_auth;
    DeepLinkState m_link;
    std::optional<Route> m_shown;
    /// The account whose pages the stack shows.
    std::optional<qint64> m_shownAccount;
    Subscription m_linkSubscription;
};

} // namespace zqv
