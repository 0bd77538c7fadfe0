// The signed-in shell as a user finds it, in the real application: a patient and then a
// clinician sign in, land on the search page, and each entry of their drawer opens its
// section, at a phone and at a desktop width.
#include "router/stack_router.h"
#include "support/all_routes.h"
#include "support/app_session.h"
#include "support/shell_items.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using namespace zqv::test;

class AppShellClickThroughTest : public QObject {
    Q_OBJECT

    AppSession app;

    /// Each entry of the drawer and the route it replaces the page with.
    void walkTheDrawer(const QList<std::pair<QString, QString>>& entries, const QString& shotName)
    {
        for (const auto& [label, route] : entries) {
            QVERIFY(app.chooseInDrawer(label));
            QVERIFY(app.waitForRoute(route));
            app.shot(shotName + QLatin1Char('_') + route);
        }
    }

private Q_SLOTS:
    void initTestCase() { ZQV_START_APP(app); }

    void aPatientReachesEverySection()
    {
        app.resize(400, 800);
        QVERIFY(app.signIn(QStringLiteral("Patient")));
        QVERIFY(app.waitForTop(QStringLiteral("SearchRoute")));
        walkTheDrawer(
            { { "drawer.drugs", "DrugsScreenRoute" }, { "drawer.disease", "DiseasesRoute" },
                { "drawer.watchlists", "WatchlistRoute" }, { "ACCOUNT", "DeleteAccountRoute" },
                { "drawer.home", "PatientsRouter" } },
            QStringLiteral("shell_patient_400"));
        QVERIFY(app.signOut());
        QCOMPARE(app.errorsShown(), QStringList());
    }

    void aClinicianReachesEverySection()
    {
        app.resize(1200, 800);
        QVERIFY(app.signIn(QStringLiteral("Doctor")));
        QVERIFY(app.waitForTop(QStringLiteral("SearchRoute")));
        walkTheDrawer(
            { { "drawer.patient", "PatientsRouter" }, { "drawer.drugs", "DrugsScreenRoute" },
                { "SCAN HISTORY", "ProductScanHistoryRoute" } },
            QStringLiteral("shell_clinician_1200"));
        QVERIFY(app.signOut());
        QCOMPARE(app.errorsShown(), QStringList());
    }

    // The interaction checker moves in as an adaptive page; the pages of its own stack
    // change in place, without a transition.
    void checkerPagesChangeInPlace()
    {
        app.resize(400, 800);
        QVERIFY(app.signIn(QStringLiteral("Patient")));
        QVERIFY(app.waitForTop(QStringLiteral("SearchRoute")));
        zqv::StackRouter* signedIn = app.innerRouter();
        signedIn->push(zqv::DdiRoute({ .drugId = 5 }));
        QVERIFY(stackOf(signedIn)->property("busy").toBool());
        QVERIFY(app.settle());
        zqv::StackRouter* checker = signedIn->pages().last()->childRouter();
        QVERIFY(checker);
        // The checker opens on the patient's first watchlist.
        QVERIFY(app.waitForTop(QStringLiteral("DrugDrugWatchlistInteractionRoute")));
        QQuickItem* stack = stackOf(checker);
        QVERIFY(stack);
        checker->push(*zqv::routeFromMap(u"DrugDrugInteractionRoute", {}));
        QVERIFY(!stack->property("busy").toBool());
        checker->push(*zqv::routeFromMap(u"DrugDrugWatchlistInteractionRoute", {}));
        QCOMPARE(stack->property("depth").toInt(), 3);
        QVERIFY(!stack->property("busy").toBool());
        QVERIFY(app.signOut());
    }

    // A swipe from the window's left edge pulls out the drawer of the page in front, every
    // entry on it in each frame it shows, from the first one on, before the finger lets go.
    void aSwipeFromTheEdgePullsOutTheDrawerWithItsEntries()
    {
        app.resize(1200, 800);
        QVERIFY(app.signIn(QStringLiteral("Doctor")));
        QVERIFY(app.chooseInDrawer(QStringLiteral("drawer.patient")));
        QVERIFY(app.waitForRoute(QStringLiteral("PatientsRouter")));
        QVERIFY(app.settle());
        QQuickWindow* window = app.window();
        const auto shownDrawer = [window]() -> QObject* {
            for (QObject* object : window->findChildren<QObject*>())
                if (isOfType(object, "ZQVDrawer") && object->property("visible").toBool())
                    return object;
            return nullptr;
        };
        QVERIFY(!shownDrawer());
        // The entries drawn in each frame that shows a drawer.
        QList<qsizetype> tilesPerFrame;
        QStringList entries;
        const QMetaObject::Connection frames = QObject::connect(
            window, &QQuickWindow::beforeSynchronizing, window,
            [&] {
                if (QObject* drawer = shownDrawer()) {
                    entries = drawerLabels(drawer);
                    tilesPerFrame.append(shownOfType(
                        drawer->property("contentItem").value<QQuickItem*>(), "DrawerTile")
                                             .size());
                }
            },
            Qt::DirectConnection);
        const int y = window->height() / 2;
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(1, y));
        QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
        for (int x = 10; x <= 200; x += 10) {
            QTest::mouseMove(window, QPoint(x, y));
            window->update();
            QVERIFY(swapped.wait());
        }
        QObject::disconnect(frames);
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(200, y));

        QVERIFY2(!tilesPerFrame.isEmpty(), "the swipe pulled out no drawer");
        QCOMPARE(entries.size(), 6);
        QCOMPARE(*std::min_element(tilesPerFrame.begin(), tilesPerFrame.end()), entries.size());
        QObject* drawer = shownDrawer();
        QVERIFY(drawer);
        QTRY_COMPARE(drawer->property("position").toDouble(), 1.0);
        QMetaObject::invokeMethod(drawer, "close");
        QTRY_VERIFY(!shownDrawer());
        QVERIFY(app.signOut());
        QCOMPARE(app.errorsShown(), QStringList());
    }

private:
    /// The page stack of the view that shows `router`.
    QQuickItem* stackOf(zqv::StackRouter* router) const
    {
        for (QQuickItem* view : app.shownOfType("RouterView"))
            if (view->property("router").value<QObject*>() == static_cast<QObject*>(router))
                return view->findChild<QQuickItem*>(QStringLiteral("routerStack"));
        return nullptr;
    }
};

ZQV_APP_SESSION_MAIN(AppShellClickThroughTest)

#include "app_shell_click_through_test.moc"
