// The signed-in shell as a user finds it, in the real application: a patient and then a
// clinician sign in, land on the search page, and each entry of their drawer opens its
// section, at a phone and at a desktop width.
#include "support/app_session.h"

#include <QTest>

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
        walkTheDrawer({ { "drawer.drugs", "DrugsScreenRoute" },
                          { "drawer.disease", "DiseasesRoute" },
                          { "drawer.watchlists", "WatchlistRoute" },
                          { "ACCOUNT", "DeleteAccountRoute" },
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
        walkTheDrawer({ { "drawer.patient", "PatientsRouter" },
                          { "drawer.drugs", "DrugsScreenRoute" },
                          { "SCAN HISTORY", "ProductScanHistoryRoute" } },
            QStringLiteral("shell_clinician_1200"));
        QVERIFY(app.signOut());
        QCOMPARE(app.errorsShown(), QStringList());
    }
};

ZQV_APP_SESSION_MAIN(AppShellClickThroughTest)

#include "app_shell_click_through_test.moc"
