// Memory over a session: the whole application (App.qml, the real router and screens),
// signed in as the sample world's clinician against the sample back end on loopback, goes
// through the main paths again and again, and the program prints its resident memory after
// the first round and after the last one, with their ratio. A round:
//
// - the patient list, patient 101's details, each of its four tabs tapped, and back;
// - drug 1 opened for that patient, a product tapped in its list, its page shown with its
//   pictures, and back;
// - the interaction check of drug 1 against a drug typed in, and back;
// - the patient's first watchlist opened for editing, renamed, and closed.
//
// Before each reading the deleted pages are let go of (deferred deletes delivered, the QML
// engine's garbage collected, the window's unused textures released) and the allocator
// hands its free memory back (malloc_trim), so that the figure is what the application
// keeps, not what the allocator holds for later. It runs with a throw-away home and a
// private secret service.
#include "app_pages.h"
#include "bench_session.h"
#include "frames.h"
#include "support/all_routes.h"
#include "support/app_session.h"

#include <QFile>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QTest>

#include <cstdio>
#include <malloc.h>

namespace {

using namespace zqv;

constexpr int rounds = 50;

// Of the sample world (sample_backend/world.json).
constexpr qint64 patientId = 101; // Maria Alvarez: completed results, photos, watchlists
constexpr qint64 drugId = 1;
const QString productRow = QStringLiteral("Clopidogrel 75 mg, 30 tablets 300930475016");
const QStringList tabs { "departments", "disease", "drugs", "documents" };

/// Resident memory in MiB, after letting go of what the pages left.
double residentMebibytes(test::AppSession& app)
{
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    if (QQmlEngine* engine = qmlEngine(app.window()))
        engine->collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app.window()->releaseResources();
    zqv::bench::nextFrameSwapped(app.window());
    malloc_trim(0);
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

/// Waits until nothing on the window is still coming (loaders, spinners, pictures).
bool everythingShown(test::AppSession& app)
{
    return app.settle()
        && QTest::qWaitFor([&] { return !zqv::bench::stillComing(app.window()->contentItem()); },
            test::AppSession::patience);
}

/// Pushes `route` where a tap would go from; false when no router takes it.
bool open(test::AppSession& app, Route route)
{
    StackRouter* from = zqv::bench::innermostRouter(app);
    if (!from || !from->routerFor(route.name))
        return false;
    from->push(std::move(route));
    return app.settle();
}

bool patientDetailsTabByTab(test::AppSession& app)
{
    if (!open(app, PatientsRouter())
        || !open(app,
            PatientDetailsRouter(QList<Route> {
                PatientDetailsRoute(PatientDetailsRouteArgs { patientId, std::nullopt }) })))
        return false;
    for (const QString& tab : tabs)
        if (!app.click(QStringLiteral("patientTab_") + tab)
            || !app.waitForShown(QStringLiteral("patientTabPage_") + tab) || !everythingShown(app))
            return false;
    return true;
}

bool productWithPhotos(test::AppSession& app)
{
    return open(app, DrugDetailsRoute({ drugId, patientId })) && app.waitForText(productRow)
        && app.clickText(productRow)
        && app.waitForTop(QStringLiteral("DrugProductDetailsMobileRoute"))
        && app.waitForShown(QStringLiteral("productName")) && everythingShown(app);
}

bool interactionCheck(test::AppSession& app)
{
    return open(app, DdiRoute({ drugId })) && app.waitForText(QStringLiteral("Custom"))
        && app.clickText(QStringLiteral("Custom"))
        && app.waitForTop(QStringLiteral("DrugDrugInteractionRoute"))
        && app.typeInto(QStringLiteral("drugNameField"), QStringLiteral("omeprazole")) &&
        [&] {
            app.key(Qt::Key_Return);
            return app.waitForShown(QStringLiteral("severityBadge"));
        }()
        && everythingShown(app);
}

/// Renames the patient's first watchlist to `name` in its editor, which stays open.
bool watchlistRenamed(test::AppSession& app, const QString& name)
{
    if (!open(app, WatchlistRoute({ patientId }))
        || !app.waitForTop(QStringLiteral("WatchListRoute"))
        || !app.click(QStringLiteral("editWatchlistButton"))
        || !app.waitForTop(QStringLiteral("WatchlistCreateUpdateRoute"))
        || !app.click(QStringLiteral("editNameButton"))
        || !app.typeInto(QStringLiteral("watchlistNameField"), name))
        return false;
    app.key(Qt::Key_Return);
    return app.waitForShown(QStringLiteral("editNameButton")) && app.waitForText(name)
        && everythingShown(app);
}

/// One round of the main paths, each ending back where it began.
bool round(test::AppSession& app, int number)
{
    StackRouter* home = app.innerRouter();
    const QList<Route> start = home->stack();
    const auto back = [&] {
        home->setStack(start);
        return app.settle();
    };
    // The name alternates, so the sample world stays as it was every other round.
    const QString name = number % 2 == 0 ? QStringLiteral("Morning routine")
                                         : QStringLiteral("Morning routine (renamed)");
    const struct {
        const char* what;
        std::function<bool()> path;
    } paths[] = {
        { "patient details", [&] { return patientDetailsTabByTab(app); } },
        { "product page", [&] { return productWithPhotos(app); } },
        { "interaction check", [&] { return interactionCheck(app); } },
        { "watchlist", [&] { return watchlistRenamed(app, name); } },
    };
    for (const auto& path : paths)
        if (!path.path() || !back()) {
            std::fprintf(stderr, "round %d: the %s path failed\n", number, path.what);
            return false;
        }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const zqv::bench::BenchSession session(argc, argv);
    QGuiApplication application(argc, argv);

    zqv::test::AppSession app;
    if (!zqv::bench::startTheApplication(app))
        return 1;
    if (!app.signIn(QStringLiteral("Doctor"))) {
        std::fprintf(stderr, "the sign-in failed\n");
        return 1;
    }
    std::printf("platform: %s; window %dx%d; %d rounds\n",
        qPrintable(QGuiApplication::platformName()), app.window()->width(), app.window()->height(),
        rounds);
    const double signedIn = residentMebibytes(app);
    double first = 0;
    for (int number = 1; number <= rounds; ++number) {
        if (!round(app, number))
            return 1;
        app.server().clearRequests(); // the recording server's, not the application's
        if (number == 1 || number % 10 == 0) {
            const double resident = residentMebibytes(app);
            if (number == 1)
                first = resident;
            std::printf("after round %2d: resident memory %.1f MiB\n", number, resident);
        }
    }
    const double last = residentMebibytes(app);
    std::printf("signed in %.1f MiB, after the first round %.1f MiB, after the last %.1f MiB: "
                "ratio last / first %.3f\n",
        signedIn, first, last, first > 0 ? last / first : 0.0);
    return 0;
}
