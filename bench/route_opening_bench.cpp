// Opening every screen: each route of the route table pushed on the router of the whole
// application (App.qml, the real router and screens), against the sample back end on
// loopback, which answers every request at once. For each route it prints the time from the
// push to the first frame that shows its content: its page built and, on it, no loader
// still loading, no spinner running and no picture still being fetched or decoded. The
// baseline is a bare page holding one label, pushed on the same router in the same way: the
// router's own page for a route it cannot build (the page host with its label "page
// unavailable"), which shows at once.
//
// Each route is opened once unmeasured (its screen's files compiled and cached, as for a
// user's second visit), then in rounds, each beside an opening of the bare page right before
// it; its ratio is the median of the rounds' ratios. It ends with the slowest five, the
// median of all the ratios and the routes of the table it did not open, with the reason.
// It runs with a throw-away home and a private secret service.
#include "app_pages.h"
#include "bench_session.h"
#include "frames.h"
#include "router/app_routes.h"
#include "router/stack_router.h"
#include "support/all_routes.h"
#include "support/app_session.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace zqv;

constexpr int rounds = 5;
/// A screen whose content does not show by then is broken.
constexpr int contentPatienceMs = 20000;

// Ids of the sample world (sample_backend/world.json).
constexpr qint64 patientId = 101; // Maria Alvarez, completed results, watchlists
constexpr qint64 drugId = 1; // clopidogrel, two products
constexpr qint64 diseaseId = 1;
constexpr qint64 departmentId = 1;
const QString productUpc = QStringLiteral("300930475016"); // of drug 1
const QString vendorOnlyUpc = QStringLiteral("030768012342"); // known at vendors only
const QString unknownUpc = QStringLiteral("012345678905");

/// A route to open, after the routes that lead to it (pushed first, unmeasured).
struct Opening {
    const char* what;
    /// The user type signed in ("Doctor", ...); empty: signed out.
    QString account;
    QList<Route> leadingTo;
    Route route;
};

Route patientDetails()
{
    return PatientDetailsRouter(
        QList<Route> { PatientDetailsRoute(PatientDetailsRouteArgs { patientId, std::nullopt }) });
}

QList<Opening> openings()
{
    const QString staff = QStringLiteral("Manager"); // every patient; manages the departments
    const QString patient = QStringLiteral("Patient");
    return {
        { "sign-in", {}, {}, SignInRoute() },
        { "forgotten password", {}, {}, ForgotPasswordRoute() },
        { "new account", {}, {}, CreateAccountRoute() },
        { "search", staff, {}, SearchRoute() },
        { "patient list", staff, {}, PatientsRouter() },
        { "patient details", staff, { PatientsRouter() }, patientDetails() },
        { "patient's department", staff, { PatientsRouter(), patientDetails() },
            PatientDepartmentDetailsContainer(
                { patientId, QStringLiteral("Cardiology"), QStringLiteral("1,2"), diseaseId }) },
        { "department management", staff, { PatientsRouter(), patientDetails() },
            DepartmentsManagementRoute({ departmentId }) },
        { "drug catalogue", staff, {}, DrugsScreenRoute() },
        { "drug details and products", staff, {}, DrugDetailsRoute({ drugId, std::nullopt }) },
        { "product details", staff, { DrugDetailsRoute({ drugId, std::nullopt }) },
            DrugProductDetailsMobileRoute({ drugId, productUpc, std::nullopt }) },
        { "product known at vendors only", staff, {},
            DrugProductExternalMobileRoute({ vendorOnlyUpc }) },
        { "product not found", staff, {}, DrugProductNotFoundMobileRoute({ unknownUpc }) },
        { "interaction check", staff, {}, DdiRoute({ drugId }) },
        { "diseases", staff, {}, DiseasesRoute() },
        { "disease details", staff, { DiseasesRoute() },
            DiseaseDetailsRoute({ diseaseId, std::nullopt }) },
        { "scan history", staff, {}, ProductScanHistoryRoute() },
        { "settings", staff, {}, SettingsRoute() },
        { "account deletion", staff, {}, DeleteAccountRoute() },
        { "patient profile form", staff, {}, CreatePatientProfileRoute() },
        { "watchlists", patient, {}, WatchlistRoute({ patientId }) },
        { "watchlist form", patient, { WatchlistRoute({ patientId }) },
            WatchlistCreateUpdateRoute() },
        { "watchlist management", patient, { WatchlistRoute({ patientId }) },
            WatchlistManageViewRoute() },
    };
}

/// The routes of the table not opened here, and why.
const QHash<QString, const char*>& notOpened()
{
    static const QHash<QString, const char*> reasons {
        { "MainRoutePage", "the root page, made once at the start" },
        { "SplashRoute", "the start's first page: startup_bench" },
        { "NonAuthorizedRoute", "the signed-out shell, opened by the start: first_page_bench" },
        { "AuthorizedRoute", "the signed-in shell, opened by a sign-in" },
        { "ForgotPasswordConfirmationRoute", "opened by a reset link only" },
        { "PdfPreviewRoute", "opened over a document handed over by its viewer" },
        { "DrugDrugInteractionRoute",
            "the interaction check's page for a drug typed in, shown while no watchlist is "
            "chosen; the check chooses the first watchlist as it opens" },
    };
    return reasons;
}

/// The names of `router`'s pages from `first` on, with those of the routers they host.
void collectNames(const StackRouter* router, qsizetype first, QSet<QString>& names)
{
    for (qsizetype i = first; i < router->pages().size(); ++i) {
        const RoutePage* page = router->pages().at(i);
        names.insert(page->name());
        if (page->childRouter())
            collectNames(page->childRouter(), 0, names);
    }
}

/// Pushes `route` where a tap would, times it to the first frame showing its content and
/// goes back; a negative time when its content did not show. The names of the pages it
/// opened go into `opened`.
double timeOpening(test::AppSession& app, Route route, QSet<QString>* opened = nullptr)
{
    StackRouter* from = zqv::bench::innermostRouter(app);
    StackRouter* target = from ? from->routerFor(route.name) : nullptr;
    if (!target)
        return -1;
    const QList<Route> before = target->stack();
    QElapsedTimer since;
    since.start();
    from->push(std::move(route));
    // The page's host is made as its router view follows the stack.
    const QPointer<RoutePage> page = target->pages().value(before.size());
    QPointer<QQuickItem> host;
    const auto shown = [&] {
        if (!host && page)
            host = zqv::bench::hostOf(app.window()->contentItem(), page);
        return host && !zqv::bench::stillComing(host);
    };
    const double milliseconds = page
        ? zqv::bench::millisecondsToFrameShowing(app.window(), since, shown, contentPatienceMs)
        : -1;
    if (opened)
        collectNames(target, before.size(), *opened);
    target->setStack(before);
    app.settle();
    QTest::qWait(100); // the dropped pages deleted, their last answers in
    return milliseconds;
}

/// The bare page: a route the router cannot build without its arguments.
double timeBarePage(test::AppSession& app)
{
    QLoggingCategory::setFilterRules(QStringLiteral("zqv.router.warning=false"));
    Route bare = DrugProductNotFoundMobileRoute({ unknownUpc });
    bare.args = {};
    bare.params = {};
    const double milliseconds = timeOpening(app, std::move(bare));
    QLoggingCategory::setFilterRules({});
    return milliseconds;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Figures {
    const char* what;
    double first = 0;
    double opening = 0; ///< median of the rounds
    double bare = 0; ///< median of the rounds
    double ratio = 0; ///< median of the rounds' ratios
};

/// Signs `account` in (or out, when empty) unless it is signed in already.
bool switchTo(test::AppSession& app, QString& current, const QString& account)
{
    if (account == current)
        return true;
    if (!current.isEmpty() && !app.signOut())
        return false;
    current.clear();
    if (!account.isEmpty() && !app.signIn(account))
        return false;
    current = account;
    return true;
}

/// Every named route of `entries` and below.
void tableRoutes(const QList<RouteEntry>& entries, QStringList& names)
{
    for (const RouteEntry& entry : entries) {
        if (!entry.isRedirect() && !names.contains(entry.name))
            names.append(entry.name);
        tableRoutes(entry.children, names);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const zqv::bench::BenchSession session(argc, argv);
    QGuiApplication application(argc, argv);

    zqv::test::AppSession app;
    if (!zqv::bench::startTheApplication(app))
        return 1;
    std::printf("platform: %s; window %dx%d; %d rounds\n",
        qPrintable(QGuiApplication::platformName()), app.window()->width(), app.window()->height(),
        rounds);

    QString signedIn;
    QSet<QString> opened;
    std::vector<Figures> all;
    for (const Opening& opening : openings()) {
        if (!switchTo(app, signedIn, opening.account)) {
            std::fprintf(stderr, "%s: the sign-in as %s failed\n", opening.what,
                qPrintable(opening.account));
            return 1;
        }
        for (const Route& step : opening.leadingTo) {
            zqv::bench::innermostRouter(app)->push(step);
            app.settle();
        }
        Figures figures { opening.what };
        figures.first = timeOpening(app, opening.route, &opened);
        std::vector<double> times, bares, ratios;
        for (int round = 0; round < rounds && figures.first >= 0; ++round) {
            const double bare = timeBarePage(app);
            const double time = timeOpening(app, opening.route);
            if (bare <= 0 || time < 0) {
                figures.first = -1;
                break;
            }
            bares.push_back(bare);
            times.push_back(time);
            ratios.push_back(time / bare);
        }
        if (figures.first < 0) {
            std::fprintf(stderr, "%s: its content did not show\n", opening.what);
            return 1;
        }
        app.innerRouter()->setStack({ app.innerRouter()->stack().first() });
        app.settle();
        figures.opening = median(times);
        figures.bare = median(bares);
        figures.ratio = median(ratios);
        std::printf("%-32s first %7.1f ms, then %7.1f ms against %6.1f ms: ratio %5.2f (%.2f to "
                    "%.2f)\n",
            figures.what, figures.first, figures.opening, figures.bare, figures.ratio,
            *std::min_element(ratios.begin(), ratios.end()),
            *std::max_element(ratios.begin(), ratios.end()));
        all.push_back(figures);
    }

    std::sort(all.begin(), all.end(),
        [](const Figures& a, const Figures& b) { return a.ratio > b.ratio; });
    std::printf("slowest five:");
    for (std::size_t i = 0; i < std::min<std::size_t>(5, all.size()); ++i)
        std::printf("%s %s %.2f", i == 0 ? "" : ",", all[i].what, all[i].ratio);
    std::vector<double> ratios;
    for (const Figures& figures : all)
        ratios.push_back(figures.ratio);
    std::printf("\nmedian ratio %.2f, highest %.2f, over %zu routes\n", median(ratios),
        all.empty() ? 0.0 : all.front().ratio, all.size());

    QStringList names;
    tableRoutes(zqv::appRouteTable(), names);
    for (const QString& name : names) {
        if (opened.contains(name))
            continue;
        const char* reason = notOpened().value(name, "no opening here yet");
        std::printf("not opened: %s (%s)\n", qPrintable(name), reason);
    }
    return 0;
}
