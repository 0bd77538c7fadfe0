// Scrolling a long list, top to bottom, frame by frame: the patient list, the drug catalogue
// and a drug's product list of the whole application (App.qml, the real router, the lists'
// state holders and rows), each of 1,000 generated rows served on loopback beside the sample
// world (the catalogue and the products page by page), against a bare ListView of 1,000 plain
// text rows in a window of the same size, in the same process and on the same platform.
//
// Each frame moves the list by the same number of pixels (a steady flick), and its time is
// that from the move to the frame's swap: the rows made and laid out, the scene synchronised
// and drawn. For each list the program prints the median and the slowest 1 % of the frame
// times, beside those of a pass through the bare list right before it, and their ratios. It
// runs with a throw-away home and a private secret service.
#include "app_pages.h"
#include "bench_session.h"
#include "frames.h"
#include "generated_rows.h"
#include "router/stack_router.h"
#include "support/app_session.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int rowCount = 1000;
constexpr qreal pixelsPerFrame = 40;

/// The median and the slowest 1 % of frame times, in milliseconds.
struct FrameFigures {
    std::size_t frames = 0;
    int rows = 0; ///< that the list held at its end
    double median = 0;
    double slowest1 = 0; ///< the 99th percentile
};

FrameFigures figuresOf(std::vector<double> times)
{
    FrameFigures figures;
    if (times.empty())
        return figures;
    std::sort(times.begin(), times.end());
    figures.frames = times.size();
    figures.median = times[times.size() / 2];
    figures.slowest1 = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    return figures;
}

/// The rows `list` (a ListView) holds.
int rowsIn(const QQuickItem* list)
{
    return list->property("count").toInt();
}

/// Scrolls `list` from its top to its bottom, `pixelsPerFrame` a frame, and gives each
/// frame's time; empty when a frame did not come. At the bottom of a list of fewer than
/// `rowCount` rows, it waits (unmeasured) for the next page to come in.
std::vector<double> scrollThrough(QQuickWindow* window, QQuickItem* list)
{
    list->setProperty(
        "contentY", list->property("originY").toReal() - list->property("topMargin").toReal());
    if (!zqv::bench::nextFrameSwapped(window))
        return {};
    const auto bottom = [list] {
        // Rows of different heights: the list's estimate of its height grows as it goes.
        return list->property("originY").toReal() + list->property("contentHeight").toReal()
            + list->property("bottomMargin").toReal() - list->height();
    };
    std::vector<double> times;
    for (;;) {
        const qreal y = list->property("contentY").toReal();
        if (y >= bottom()) {
            const qreal end = bottom();
            if (rowsIn(list) >= rowCount
                || !QTest::qWaitFor([&] { return bottom() > end; }, zqv::bench::framePatienceMs))
                break;
            continue;
        }
        QElapsedTimer frame;
        frame.start();
        list->setProperty("contentY", std::min(bottom(), y + pixelsPerFrame));
        if (!zqv::bench::nextFrameSwapped(window))
            return {};
        times.push_back(double(frame.nsecsElapsed()) / 1e6);
    }
    return times;
}

/// Scrolls `list` through and gives the figures of its frames.
FrameFigures measureScroll(QQuickWindow* window, QQuickItem* list)
{
    FrameFigures figures = figuresOf(scrollThrough(window, list));
    figures.rows = rowsIn(list);
    return figures;
}

void printFigures(const char* what, const FrameFigures& figures)
{
    std::printf("%s: %d rows, %zu frames, median %.2f ms, slowest 1 %% %.2f ms\n", what,
        figures.rows, figures.frames, figures.median, figures.slowest1);
}

void printRatios(const char* what, const FrameFigures& measured, const FrameFigures& bare)
{
    if (bare.median > 0 && bare.slowest1 > 0)
        std::printf("ratio %s / bare list: median %.2f, slowest 1 %% %.2f\n", what,
            measured.median / bare.median, measured.slowest1 / bare.slowest1);
}

/// The bare list's window, as large as `size`.
std::unique_ptr<QQmlApplicationEngine> loadBareList(QSize size)
{
    auto engine = std::make_unique<QQmlApplicationEngine>();
    engine->setInitialProperties({ { QStringLiteral("width"), size.width() },
        { QStringLiteral("height"), size.height() }, { QStringLiteral("rows"), rowCount } });
    engine->loadData(R"(import QtQuick
Window {
    required property int rows
    visible: true
    ListView {
        objectName: "bareList"
        anchors.fill: parent
        clip: true
        model: rows
        delegate: Text { required property int index; text: "Row " + (index + 1); padding: 8 }
    }
}
)");
    return engine;
}

/// A list of the application, and how to open it.
struct ListCase {
    const char* what;
    const char* objectName;
    std::function<bool()> open;
};

QQuickItem* findList(QQuickWindow* window, const QString& name)
{
    return window->findChild<QQuickItem*>(name);
}

} // namespace

int main(int argc, char** argv)
{
    const zqv::bench::BenchSession session(argc, argv);
    QGuiApplication application(argc, argv);

    zqv::test::AppSession app;
    if (!zqv::bench::startTheApplication(app))
        return 1;
    // The world holds a few rows of each list: the patient list is one answer of 1,000
    // generated rows; the drug catalogue and drug 1's products are 1,000 each, page by page,
    // as the world pages its listings.
    using zqv::test::RecordedRequest;
    const boost::json::array patientRows
        = zqv::bench::generatedRows(zqv::bench::generatedPatientRow, rowCount);
    const boost::json::array drugRows
        = zqv::bench::generatedRows(zqv::bench::generatedDrugRow, rowCount);
    const boost::json::array productRows
        = zqv::bench::generatedRows(zqv::bench::generatedProductRow, rowCount);
    app.server().on("GET", QStringLiteral("/api/v1/patients/"),
        zqv::test::FixtureResponse::json(
            QByteArray::fromStdString(boost::json::serialize(patientRows))));
    app.server().on("GET", QStringLiteral("/api/v1/mobile/drugs/"),
        [&](const RecordedRequest& r) { return zqv::bench::pageOfRows(r, drugRows); });
    app.server().on("GET", QStringLiteral("/api/v1/mobile/drugs/1/products/"),
        [&](const RecordedRequest& r) { return zqv::bench::pageOfRows(r, productRows); });
    if (!app.signIn(QStringLiteral("Doctor"))) {
        std::fprintf(stderr, "the sign-in failed\n");
        return 1;
    }

    const std::unique_ptr<QQmlApplicationEngine> bare = loadBareList(app.window()->size());
    auto* bareWindow = qobject_cast<QQuickWindow*>(bare->rootObjects().value(0));
    QQuickItem* bareList = bareWindow ? findList(bareWindow, QStringLiteral("bareList")) : nullptr;
    if (!bareList) {
        std::fprintf(stderr, "the bare list did not load\n");
        return 1;
    }
    const ListCase cases[] = {
        { "patient list", "patientsList",
            [&] {
                return app.chooseInDrawer(QStringLiteral("drawer.patient"))
                    && app.waitForTop(QStringLiteral("PatientsListRoute"));
            } },
        { "drug catalogue", "pagedList",
            [&] {
                // The rows show once a term is searched for (every term finds all 1,000).
                if (!app.chooseInDrawer(QStringLiteral("drawer.drugs"))
                    || !app.waitForTop(QStringLiteral("DrugListRoute"))
                    || !app.waitForShown(QStringLiteral("scannerPreview"))
                    || !app.typeInto(QStringLiteral("drugsSearchField"), QStringLiteral("a")))
                    return false;
                app.key(Qt::Key_Return);
                return true;
            } },
        { "drug 1's products", "productList",
            [&] {
                return app.innerRouter()->pushNamed(
                           QStringLiteral("DrugDetailsRoute"), { { "drugId", 1 } })
                    && app.settle();
            } },
    };
    std::printf("platform: %s; %d rows, %.0f pixels a frame, window %dx%d\n",
        qPrintable(QGuiApplication::platformName()), rowCount, pixelsPerFrame,
        app.window()->width(), app.window()->height());
    for (const ListCase& list : cases) {
        // The bare window took the keyboard when it showed.
        app.window()->requestActivate();
        if (!QTest::qWaitForWindowActive(app.window()) || !list.open()
            || !app.waitForShown(QString::fromLatin1(list.objectName))) {
            std::fprintf(stderr, "%s did not show\n", list.what);
            return 1;
        }
        // Each list beside a pass through the bare one just before it: a busy machine's
        // slow moments touch both alike. A pass makes the rows as they come, as a user's
        // first scroll does.
        const FrameFigures bareFigures = measureScroll(bareWindow, bareList);
        const FrameFigures figures
            = measureScroll(app.window(), app.shown(QString::fromLatin1(list.objectName)));
        if (figures.frames == 0 || bareFigures.frames == 0) {
            std::fprintf(stderr, "a frame of %s did not come\n", list.what);
            return 1;
        }
        printFigures("bare list", bareFigures);
        printFigures(list.what, figures);
        printRatios(list.what, figures, bareFigures);
    }
    return 0;
}
