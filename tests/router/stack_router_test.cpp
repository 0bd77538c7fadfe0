/*
 * Drives a tree of stack routers and checks it by page names, keys, paths and signals. A page in
 * one router's stack may own a child router with a stack of its own, so a test walks down level by
 * level from the application router. The level under the root page starts empty, so tests that go
 * deeper first set its stack and keep the router this opens. Calls made at one level may then
 * change a stack above it, or be reported to observers and signals at another.
 */
#include "router/app_router.h"
#include "router/navigation_breadcrumbs.h"
#include "support/all_routes.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>

using namespace zqv;

namespace {

// Names run from the bottom of the stack to its top, so the last one is the page on show in that
// router.
QStringList names(const StackRouter* router)
{
    QStringList out;
    for (const auto* page : router->pages())
        out.append(page->name());
    return out;
}

// By default this descends through the top page; an index of 0 or more picks a page from the
// bottom and must be below the stack's size. An empty router gives null. With three pages, -1
// reads pages[2].
StackRouter* childOf(const StackRouter* router, qsizetype index = -1)
{
    const auto pages = router->pages();
    if (pages.isEmpty())
        return nullptr;
    return pages[index < 0 ? pages.size() - 1 : index]->childRouter();
}

// The application router with the root page's stack set to one of its routes, as the root
// page does.
struct App {
    AppRouter router;
    StackRouter* main() { return childOf(&router); }
    // Sets the whole stack under the root page, so a second call with another route drops the page
    // of the first. Routers obtained from that earlier page should not be used afterwards.
    StackRouter* open(Route route)
    {
        main()->setStack({ std::move(route) });
        return childOf(main());
    }
};

} // namespace

// The test runner calls each private slot as a test. Each one builds its own App, so no navigation
// state carries over and their order does not matter.
class StackRouterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsOnTheRootPageAndItsStacks()
    {
        App app;
        QCOMPARE(names(&app.router), QStringList { "MainRoutePage" });
        QVERIFY(app.main());
        QCOMPARE(names(app.main()), QStringList()); // the root page decides
        QCOMPARE(names(app.open(NonAuthorizedRoute())), QStringList { "SignInRoute" });
        QCOMPARE(names(app.open(AuthorizedRoute())), QStringList { "SearchRoute" });
    }

    void initialChildrenOpenTheNestedStack()
    {
        App app;
        auto* signedIn = app.open(AuthorizedRoute());
        signedIn->push(DrugDetailsRoute({ .drugId = 5 },
            QList<Route> { DrugProductListMobileRoute({ .drugId = 5 }),
                DrugProductDetailsMobileRoute({ .drugId = 5, .upc = "042" }) }));
        // The two children went into the drug page's own router, so this stack grew by one page
        // only. The list stands in parentheses because the preprocessor would otherwise split the
        // macro's arguments at its comma.
        QCOMPARE(names(signedIn), (QStringList { "SearchRoute", "DrugDetailsRoute" }));
        auto* drug = childOf(signedIn);
        QCOMPARE(names(drug),
            (QStringList { "DrugProductListMobileRoute", "DrugProductDetailsMobileRoute" }));
        // Without initial children the drug screen opens on its "" child, with the drug id
        // of the route above.
        signedIn->push(DrugDetailsRoute({ .drugId = 6 }));
        // Both drug pages are in the stack now; the default index takes the upper one, which was
        // pushed with drugId 6.
        auto* second = childOf(signedIn);
        QCOMPARE(names(second), QStringList { "DrugProductListMobileRoute" });
        // QVERIFY leaves the test when it fails, so the next check never dereferences an absent
        // spec.
        QVERIFY(second->pages().first()->spec());
        QVERIFY(second->pages().first()->spec()->args
            == RouteArgs(DrugProductListMobileRouteArgs { 6 }));
    }

    void navigationGoesToTheRouterThatKnowsTheRoute()
    {
        App app;
        auto* signedIn = app.open(AuthorizedRoute());
        signedIn->push(DiseasesRoute());
        auto* diseases = childOf(signedIn);
        QCOMPARE(names(diseases), QStringList { "DiseaseListRoute" });

        diseases->push(DiseaseDetailsRoute({ .id = 7 }));
        QCOMPARE(names(diseases), (QStringList { "DiseaseListRoute", "DiseaseDetailsRoute" }));
        // The way the user came, from this stack outwards.
        QCOMPARE(diseases->stackNames(),
            (QStringList { "DiseaseListRoute", "DiseaseDetailsRoute", "SearchRoute",
                "DiseasesRoute", "AuthorizedRoute", "MainRoutePage" }));
        // A drug is not of the diseases' level: the signed-in stack takes it.
        diseases->push(DrugDetailsRoute({ .drugId = 5 }));
        // The push was made on the inner router but the page landed one level up, on top of
        // DiseasesRoute, which stays in the stack beneath it.
        QCOMPARE(
            names(signedIn), (QStringList { "SearchRoute", "DiseasesRoute", "DrugDetailsRoute" }));
        // A signed-out route is known to no router above: nothing happens.
        signedIn->push(SignInRoute());
        QCOMPARE(names(signedIn).size(), 3);
    }

    void popAndCanPopCrossNestedRouters()
    {
        App app;
        auto* signedIn = app.open(AuthorizedRoute());
        // One page here, one under the root page and one at the root: with nothing to remove at
        // any level, pop refuses and returns false.
        QVERIFY(!signedIn->canPop());
        QVERIFY(!signedIn->pop());

        signedIn->push(DiseasesRoute());
        auto* diseases = childOf(signedIn);
        // This router holds only its list, but the one above holds SearchRoute and DiseasesRoute,
        // which is enough for canPop.
        QVERIFY(diseases->canPop()); // through the stack above
        diseases->push(DiseaseDetailsRoute({ .id = 7 }));

        QVERIFY(app.router.popTop()); // the innermost first
        QCOMPARE(names(diseases), QStringList { "DiseaseListRoute" });
        QVERIFY(diseases->pop()); // the lone list pops its host
        QCOMPARE(names(signedIn), QStringList { "SearchRoute" });
        QVERIFY(!app.router.popTop());
    }

    void canPopAndMatchedPathsFollowEveryRouterAbove()
    {
        App app;
        auto* signedIn = app.open(AuthorizedRoute());
        signedIn->push(DiseasesRoute());
        auto* diseases = childOf(signedIn);
        QCOMPARE(
            diseases->matchedPaths(), (QStringList { "", "diseases", "empty-router-screen", "/" }));
        // Created after the pushes that set up the stack, so the counts below start from zero.
        QSignalSpy diseasesMoved(diseases, &StackRouter::navigated);

        // A change above reaches the routers below; QML bindings on canPop follow it.
        app.main()->push(PdfPreviewRoute());
        QCOMPARE(diseasesMoved.size(), 1);
        QVERIFY(diseases->property("canPop").toBool());
        QCOMPARE(diseases->property("matchedPaths").toStringList().last(), QStringLiteral("/"));
        QVERIFY(app.main()->pop());
        QCOMPARE(diseasesMoved.size(), 2);

        diseases->push(DiseaseDetailsRoute({ .id = 7 }));
        QCOMPARE(diseasesMoved.size(), 3);
        // The innermost path comes first, and it is the route's pattern, not the value 7 that was
        // pushed.
        QCOMPARE(diseases->matchedPaths().first(), QStringLiteral(":diseaseId"));

        // Popping the diseases page leaves the signed-in stack unable to pop, and says so.
        QSignalSpy signedInMoved(signedIn, &StackRouter::navigated);
        // Pop acts on the router it is called on: DiseasesRoute goes although its own stack still
        // holds two pages. popTop would have started from the innermost.
        QVERIFY(signedIn->pop());
        QCOMPARE(signedInMoved.size(), 1);
        QVERIFY(!signedIn->property("canPop").toBool());
        QCOMPARE(signedIn->matchedPaths().first(), QStringLiteral("search"));

        // An empty root router stands for "".
        StackRouter bare(AppRouter::routes(), AppRouter::pageBuilders());
        QCOMPARE(bare.matchedPaths(), QStringList { "" });
        QVERIFY(!bare.property("canPop").toBool());
    }

    void replaceAndNavigate()
    {
        App app;
        auto* signedOut = app.open(NonAuthorizedRoute());
        signedOut->replace(CreateAccountRoute());
        QCOMPARE(names(signedOut), QStringList { "CreateAccountRoute" });
        signedOut->replace(SignInRoute());
        signedOut->push(ForgotPasswordRoute());
        signedOut->push(SearchRoute());
        // SignInRoute is already at the bottom, so navigating to it drops what lies above instead
        // of adding a second one.
        signedOut->navigate(SignInRoute());
        QCOMPARE(names(signedOut), QStringList { "SignInRoute" });

        auto* signedIn = app.open(AuthorizedRoute());
        signedIn->push(DrugsScreenRoute());
        signedIn->push(DrugDetailsRoute({ .drugId = 1 }));
        // Taken before navigating, to tell a page that was kept from a new one of the same name.
        // Index 1 is DrugsScreenRoute, above SearchRoute.
        const int drugsKey = signedIn->pages()[1]->key();
        signedIn->navigate(DrugsScreenRoute());
        QCOMPARE(names(signedIn), (QStringList { "SearchRoute", "DrugsScreenRoute" }));
        QCOMPARE(signedIn->pages()[1]->key(), drugsKey); // the same page, not a new one
        signedIn->navigate(SettingsRoute()); // not in the stack: pushed
        QCOMPARE(
            names(signedIn), (QStringList { "SearchRoute", "DrugsScreenRoute", "SettingsRoute" }));
    }

    void declarativeStacksKeepUnchangedPages()
    {
        App app;
        auto* signedIn = app.open(AuthorizedRoute());
        // Gives the nested stack a page beyond its starting one, so the checks below can tell a
        // kept stack from a restarted one.
        signedIn->push(SettingsRoute());
        const int key = app.main()->pages().first()->key();

        // The same stack again keeps the page and what was navigated inside it.
        app.main()->setStack({ AuthorizedRoute() });
        QCOMPARE(app.main()->pages().first()->key(), key);
        QCOMPARE(names(childOf(app.main())), (QStringList { "SearchRoute", "SettingsRoute" }));

        // Another route replaces the page; coming back starts its stack again.
        app.main()->setStack({ NonAuthorizedRoute() });
        app.main()->setStack({ AuthorizedRoute() });
        QCOMPARE(names(childOf(app.main())), QStringList { "SearchRoute" });

        // The same route with other arguments is another page.
        app.main()->setStack({ ForgotPasswordConfirmationRoute({ .token = "a", .uid = "1" }) });
        // Equal token and uid keep this key at the next setStack; changing the token from "a" to
        // "b" gives a page with another key.
        const int first = app.main()->pages().first()->key();
        app.main()->setStack({ ForgotPasswordConfirmationRoute({ .token = "a", .uid = "1" }) });
        QCOMPARE(app.main()->pages().first()->key(), first);
        app.main()->setStack({ ForgotPasswordConfirmationRoute({ .token = "b", .uid = "1" }) });
        QVERIFY(app.main()->pages().first()->key() != first);
        QVERIFY(app.main()->pages().first()->spec()->args
            == RouteArgs(ForgotPasswordConfirmationRouteArgs { .token = "b", .uid = "1" }));
    }

    void pagesThatCannotBeBuiltSayWhy()
    {
        App app;
        auto* signedIn = app.open(AuthorizedRoute());
        signedIn->push(DiseasesRoute());
        auto* diseases = childOf(signedIn);
        // The path is matched, so setPath succeeds and puts the details page in place of the list.
        // Only building that page fails, which shows in its error and its empty component.
        QVERIFY(diseases->setPath(u"7")); // a path gives no record
        QCOMPARE(names(diseases), QStringList { "DiseaseDetailsRoute" });
        QVERIFY(!diseases->pages().first()->error().isEmpty());
        QVERIFY(diseases->pages().first()->component().isEmpty());
    }

    void observersSeeEveryRouterByName()
    {
        App app;
        QList<NavigationBreadcrumb> crumbs;
        NavigationBreadcrumbs breadcrumbs([&](const NavigationBreadcrumb& c) { crumbs.append(c); });
        // Added to the root router alone, yet routers created later, at deeper levels, report too.
        // MainRoutePage was opened before this, so it leaves no crumb.
        app.router.addObserver(&breadcrumbs);

        // Leaves two crumbs: the route itself, then SearchRoute, which its new router opens on. An
        // empty "from" means that router had no page before.
        auto* signedIn = app.open(AuthorizedRoute());
        signedIn->push(PatientsRouter());
        auto* patients = childOf(signedIn);
        patients->push(PatientDetailsRouter(QList<Route> { PatientDetailsRoute(
            { .patientId = 41, .patient = PatientListModel { .id = 41, .firstName = "Ada" } }) }));
        auto* details = childOf(patients);
        QCOMPARE(names(details), QStringList { "PatientDetailsRoute" });
        QCOMPARE(names(childOf(details)), QStringList { "PatientDetailsBody" });
        details->push(PatientDepartmentDetailsContainer({ .patientId = 41,
            .departmentName = "Heart",
            .diseaseIds = "1",
            .selectedDiseaseId = 1 }));
        // For a pop, "from" is the page uncovered and "to" is the page removed, the same pair as
        // the push that brought it.
        QVERIFY(details->pop());
        // Drops the patients page with the stacks nested in it, and yields a single replace crumb,
        // with no pops for the inner pages.
        signedIn->replace(SettingsRoute());
        // The observer is declared after the App and so destroyed before it; it is taken off while
        // both exist. The push that follows must leave no crumb.
        app.router.removeObserver(&breadcrumbs);
        signedIn->push(SearchRoute());

        // Names only: no patient id, no patient.
        const QList<NavigationBreadcrumb> expected {
            { "push", "", "AuthorizedRoute" },
            { "push", "", "SearchRoute" },
            { "push", "SearchRoute", "PatientsRouter" },
            { "push", "", "PatientsListRoute" },
            { "push", "PatientsListRoute", "PatientDetailsRouter" },
            { "push", "", "PatientDetailsRoute" },
            { "push", "", "PatientDetailsBody" },
            { "push", "PatientDetailsRoute", "PatientDepartmentDetailsContainer" },
            { "pop", "PatientDetailsRoute", "PatientDepartmentDetailsContainer" },
            { "replace", "PatientsRouter", "SettingsRoute" },
        };
        // Compared first, so that the loop cannot index past the end of the crumbs.
        QCOMPARE(crumbs.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QCOMPARE(crumbs[i].action, expected[i].action);
            QCOMPARE(crumbs[i].from, expected[i].from);
            QCOMPARE(crumbs[i].to, expected[i].to);
        }
    }

    void qmlNavigatesByNameAndFields()
    {
        App app;
        auto* signedIn = app.open(AuthorizedRoute());
        QVERIFY(signedIn->pushNamed("DrugDetailsRoute", { { "drugId", 5 } }));
        // Text that is no number does not fit the drugId field, so the call returns false.
        QVERIFY(!signedIn->pushNamed("DrugDetailsRoute", { { "drugId", "five" } }));
        QVERIFY(!signedIn->pushNamed("SignInRoute"));
        QVERIFY(signedIn->navigateNamed("SearchRoute"));
        QCOMPARE(names(signedIn), QStringList { "SearchRoute" });
        QVERIFY(signedIn->replaceNamed("WatchlistRoute", { { "patientId", 3 } }));
        // WatchlistRoute is the host page, and WatchListRoute, with a capital L, is the page its
        // child router opens on.
        QCOMPARE(names(childOf(signedIn)), QStringList { "WatchListRoute" });
    }
};

ZQV_GUILESS_TEST_MAIN(StackRouterTest)
#include "stack_router_test.moc"
