/*
 * Checks how the root page turns a sign-in state and a pending deep link into the route at the
 * bottom of the main stack, and what goes with it: the patient disclaimer, the delayed splash
 * removal and which pages outlive a change. The tests drive a real controller over a real
 * AppRouter through setAuth, setDeepLink or a followed bloc, then read the router's pages back as
 * texts, names or keys. The splash, the disclaimer callback and the delay are replaced by
 * recorders, so nothing waits for time to pass.
 */
#include "core/blocs/deep_link/deep_link_bloc.h"
#include "core/blocs/holder_ptr.h"
#include "core/services/deep_link_source.h"
#include "core/services/splash_control.h"
#include "router/app_router.h"
#include "router/main_route_page.h"
#include "support/all_routes.h"
#include "support/test_main.h"

#include <QCoreApplication>
#include <QTest>

using namespace zqv;

// Both types travel through test data columns, which hold their values by meta-type. The macro has
// to stand at global scope, outside the namespaces.
Q_DECLARE_METATYPE(zqv::RootAuth)
Q_DECLARE_METATYPE(zqv::DeepLinkState)

namespace {

using S = RootAuth::Status;

// These leave out the fourth field, the account number, so they share its default. Rows about a
// change of account set it themselves.
const RootAuth checking { S::checking, {}, false };
const RootAuth signedOut { S::signedOut, {}, false };
const RootAuth patient { S::signedIn, "Patient", true };
const RootAuth patientWithoutRecord { S::signedIn, "Patient", false };
const RootAuth doctor { S::signedIn, "Doctor", true };

// Nothing here sets shown back to true, so it can be read after one removal or several.
struct CountingSplash : SplashControl {
    int removals = 0;
    bool shown = true;
    void removeSplash() override
    {
        ++removals;
        shown = false;
    }
};

// The root page over the real application router; the splash delay is held until the
// test runs it.
struct Root {
    AppRouter router;
    CountingSplash splash;
    int disclaimers = 0;
    QList<std::function<void()>> delayed;
    // The controller has to stay the last member: it is given the router and the splash, and its
    // callbacks write to disclaimers and delayed, so these must be built before it and destroyed
    // after it. The callbacks capture this, so a Root must not be copied or moved.
    MainRoutePageController controller { router.mainRouter(), &splash, [this] { ++disclaimers; },
        [this](std::function<void()> work) { delayed.append(std::move(work)); } };

    // Bottom page first. The texts mask a reset link's token and uid, so two different links look
    // alike here; compare page keys to tell them apart.
    QStringList stack() const
    {
        QStringList names;
        for (const auto* page : router.mainRouter()->pages())
            names.append(page->route().text());
        return names;
    }
    // Needs a page on the main router, and the callers use the result unchecked. Call it only
    // while the bottom page has a stack of its own, such as AuthorizedRoute.
    StackRouter* inner() const { return router.mainRouter()->pages().first()->childRouter(); }
    void runDelayed()
    {
        // The list is taken out before it runs. Work that schedules more work then appends to a
        // fresh list, not to the one being walked, and waits for the next call.
        for (auto& work : std::exchange(delayed, {}))
            work();
    }
};

class NoLinks : public DeepLinkSource {
public:
    // Finishes at once with no start-up link, so the links in a test are those given to send().
    QCoro::Task<std::optional<QString>> initialLink() override { co_return std::nullopt; }
    void send(const QString& link) { Q_EMIT linkReceived(link); }
};

} // namespace

// Each run of a slot makes its own Root, so no state passes between tests. QtTest pairs a slot
// with its rows by the _data suffix.
class MainRoutePageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theStackFollowsBothStates_data()
    {
        QTest::addColumn<RootAuth>("auth");
        QTest::addColumn<DeepLinkState>("link");
        QTest::addColumn<QString>("route");

        const DeepLinkState none = DeepLinkInitial {};
        const DeepLinkState reset = ForgotPasswordRequested { "tok", "42" };
        const DeepLinkState confirm = EmailConfirmationRequested { "KEY" };
        const QString splash = "SplashRoute()";
        const QString in = "AuthorizedRoute()";
        const QString out = "NonAuthorizedRoute()";
        // Three sign-in states are crossed with three link states. While checking, the splash wins
        // over either link, and once signed in no link moves the user. Only signed out with a
        // reset pending does the link choose the route.
        QTest::newRow("checking") << checking << none << splash;
        QTest::newRow("checking, reset pending") << checking << reset << splash;
        QTest::newRow("checking, confirm pending") << checking << confirm << splash;
        QTest::newRow("signed in") << doctor << none << in;
        QTest::newRow("signed in, reset pending") << patient << reset << in;
        QTest::newRow("signed in, confirm pending") << patient << confirm << in;
        QTest::newRow("signed out") << signedOut << none << out;
        QTest::newRow("signed out, reset pending")
            << signedOut << reset
            << "ForgotPasswordConfirmationRoute(ForgotPasswordConfirmationRouteArgs{token: ***, "
               "uid: ***})";
        QTest::newRow("signed out, confirm pending") << signedOut << confirm << out;
    }

    void theStackFollowsBothStates()
    {
        QFETCH(RootAuth, auth);
        QFETCH(DeepLinkState, link);
        QFETCH(QString, route);
        QCOMPARE(mainRouteFor(auth, link).text(), route);
        // The text form hides the link's secrets: the route must still carry them.
        if (const auto* reset = std::get_if<ForgotPasswordRequested>(&link);
            reset && auth.status == S::signedOut)
            QVERIFY(mainRouteFor(auth, link)
                == Route(
                    ForgotPasswordConfirmationRoute({ .token = reset->token, .uid = reset->uid })));

        // The same pair goes through a controller. The link is set first, so it has to be
        // remembered until the sign-in state arrives.
        Root root;
        root.controller.setDeepLink(link);
        root.controller.setAuth(auth);
        QCOMPARE(root.stack(), QStringList { route });
    }

    void theDisclaimerIsForAPatientSigningIn_data()
    {
        QTest::addColumn<QList<RootAuth>>("states");
        QTest::addColumn<int>("shown");
        // What counts is the step from the state before, not the last state alone: signedOut to
        // patient shows the disclaimer, checking to patient does not.
        QTest::newRow("patient signs in") << QList<RootAuth> { checking, signedOut, patient } << 1;
        QTest::newRow("restored at start") << QList<RootAuth> { checking, patient } << 0;
        QTest::newRow("account reload")
            << QList<RootAuth> { checking, signedOut, patient, patient } << 1;
        QTest::newRow("no patient record")
            << QList<RootAuth> { checking, signedOut, patientWithoutRecord } << 0;
        QTest::newRow("clinician") << QList<RootAuth> { checking, signedOut, doctor } << 0;
        QTest::newRow("signs in twice")
            << QList<RootAuth> { checking, signedOut, patient, signedOut, patient } << 2;
        // The account numbers 1 and 2 make the change a sign-in although no signed-out state lies
        // between. In the second row the patient comes straight from checking, which is a restored
        // session, and the clinician gets no disclaimer, so the count stays 0.
        const RootAuth clinicianOne { S::signedIn, "Doctor", true, 1 };
        const RootAuth patientTwo { S::signedIn, "Patient", true, 2 };
        QTest::newRow("patient signs in over a clinician")
            << QList<RootAuth> { checking, clinicianOne, patientTwo } << 1;
        QTest::newRow("clinician signs in over a patient")
            << QList<RootAuth> { checking, patientTwo, clinicianOne } << 0;
    }

    void theDisclaimerIsForAPatientSigningIn()
    {
        QFETCH(QList<RootAuth>, states);
        QFETCH(int, shown);
        Root root;
        for (const auto& state : states)
            root.controller.setAuth(state);
        QCOMPARE(root.disclaimers, shown);
    }

    void theSplashGoesOnceTheStateSettles()
    {
        Root root;
        // The controller has put the splash route on the stack before it hears of any sign-in
        // state.
        QCOMPARE(root.stack(), QStringList { "SplashRoute()" });
        root.controller.setAuth(checking);
        QVERIFY(root.delayed.isEmpty()); // nothing while checking
        root.controller.setAuth(signedOut);
        QCOMPARE(root.delayed.size(), 1);
        QVERIFY(root.splash.shown); // not before the delay has passed
        root.runDelayed();
        QVERIFY(!root.splash.shown);
        root.controller.setAuth(doctor);
        root.runDelayed(); // a later removal changes nothing
        QVERIFY(!root.splash.shown);
    }

    void aSignedInStackSurvivesChangesOfItsOwnAccountOnly()
    {
        Root root;
        root.controller.setAuth(RootAuth { S::signedIn, "Doctor", true, 1 });
        // Read before anything is pushed, to compare with the page the second account starts on.
        const QString landing = root.inner()->pages().first()->name();
        root.inner()->push(SettingsRoute());
        root.router.mainRouter()->push(PdfPreviewRoute());
        // Both accounts show the same AuthorizedRoute(), so only the key can prove that the page
        // was replaced.
        const int firstAccountsPage = root.router.mainRouter()->pages().first()->key();
        // The third field differs but the account number is still 1, so the pages must stay. The
        // link set next changes nothing while signed in, but it stays pending and decides the
        // route after the sign-out below.
        root.controller.setAuth(RootAuth { S::signedIn, "Doctor", false, 1 }); // account reload
        root.controller.setDeepLink(ForgotPasswordRequested { "t", "1" });
        // The outer parentheses keep the comma in the braces from splitting the macro's arguments.
        QCOMPARE(root.stack(), (QStringList { "AuthorizedRoute()", "PdfPreviewRoute()" }));
        QCOMPARE(root.inner()->pages().size(), 2);

        // Another account signed in over it (a confirmation link's "Switch account") starts
        // on new pages at its landing page: none of the first account's stays.
        root.controller.setAuth(RootAuth { S::signedIn, "Patient", true, 2 });
        QCOMPARE(root.stack(), QStringList { "AuthorizedRoute()" });
        QVERIFY(root.router.mainRouter()->pages().first()->key() != firstAccountsPage);
        QCOMPARE(root.inner()->pages().size(), 1);
        QCOMPARE(root.inner()->pages().first()->name(), landing);

        // Signing out starts the signed-out stack afresh, here on the pending reset.
        root.controller.setAuth(signedOut);
        QCOMPARE(
            root.router.mainRouter()->pages().first()->name(), "ForgotPasswordConfirmationRoute");
    }

    void resetLinksOpenAndCloseTheConfirmation()
    {
        NoLinks source;
        // The bloc gets a plain pointer to source, so source is declared first and destroyed last.
        // Root comes after the bloc, so the follower goes before what it follows.
        const auto bloc = own(new DeepLinkBloc(&source, { "api.corvantis.example" }));
        Root root;
        root.controller.follow(bloc.get());
        root.controller.setAuth(signedOut);
        QCOMPARE(root.stack(), QStringList { "NonAuthorizedRoute()" });
        // A second page on the nested stack. Without it, the check after resolving could not tell
        // a fresh stack from the old one.
        root.inner()->push(CreateAccountRoute());

        source.send("https://api.corvantis.example/reset-password/42/tok/");
        QCoreApplication::sendPostedEvents();
        QCOMPARE(
            root.router.mainRouter()->pages().first()->name(), "ForgotPasswordConfirmationRoute");
        const int first = root.router.mainRouter()->pages().first()->key();

        // The same link again keeps the page; a link with other values replaces it.
        source.send("https://api.corvantis.example/reset-password/42/tok/");
        QCoreApplication::sendPostedEvents();
        QCOMPARE(root.router.mainRouter()->pages().first()->key(), first);
        source.send("https://api.corvantis.example/reset-password/42/other/");
        QCoreApplication::sendPostedEvents();
        QVERIFY(root.router.mainRouter()->pages().first()->key() != first);

        // Resolving returns to sign-in, at the start of the signed-out stack.
        bloc->add(DeepLinkResolved {});
        // No events are processed in between: the stack must have changed by the time add()
        // returns.
        QCOMPARE(root.stack(), QStringList { "NonAuthorizedRoute()" });
        QCOMPARE(root.inner()->pages().size(), 1);
        QCOMPARE(root.inner()->pages().first()->name(), "SignInRoute");

        // A confirmation link resolved at once never leaves the signed-out stack.
        const int signedOutKey = root.router.mainRouter()->pages().first()->key();
        source.send("https://api.corvantis.example/api/v1/accounts/confirm-email/KEY/");
        bloc->add(DeepLinkResolved {});
        // The key is compared because an equal text would not show a page that was swapped out and
        // back.
        QCOMPARE(root.router.mainRouter()->pages().first()->key(), signedOutKey);
    }
};

// The class is declared in a .cpp file, so its moc output has to be included after it.
ZQV_GUILESS_TEST_MAIN(MainRoutePageTest)
#include "main_route_page_test.moc"
