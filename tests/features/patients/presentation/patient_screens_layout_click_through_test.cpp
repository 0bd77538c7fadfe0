// The patient screens of the real application laid out at 400, 700 and 1200 pixels: the
// wide header names the patient; a phone shows the list whatever view a wider window chose.
#include "support/app_session.h"
#include "support/layout_checks.h"
#include "support/shell_items.h"

#include <QTest>

using namespace zqv;
using namespace zqv::test;

class PatientScreensLayoutClickThroughTest : public QObject {
    Q_OBJECT

    AppSession app;
    QVariantMap patient; ///< the row view of the patient opened

    QQuickItem* root() const { return app.window()->contentItem(); }

    bool openList()
    {
        return app.chooseInDrawer(QStringLiteral("drawer.patient"))
            && app.waitForTop(QStringLiteral("PatientsListRoute"))
            && (app.waitForShown(QStringLiteral("patientsList"))
                || app.waitForShown(QStringLiteral("patientsGrid")));
    }

    /// The shown rows or tiles of the list or grid.
    QList<QQuickItem*> patientLinks() const
    {
        QList<QQuickItem*> links;
        for (QQuickItem* ink : allShownNamed(root(), QStringLiteral("patientLink")))
            links.append(ink->parentItem());
        return links;
    }

    /// Taps the first patient of the list or grid.
    bool openFirstPatient()
    {
        const QList<QQuickItem*> rows = patientLinks();
        if (rows.isEmpty())
            return false;
        patient = rows.first()->property("patient").toMap();
        return app.click(rows.first()) && app.waitForRoute(QStringLiteral("PatientDetailsRoute"))
            && app.settle();
    }

private Q_SLOTS:
    void initTestCase()
    {
        ZQV_START_APP(app);
        app.resize(1200, 800);
        QVERIFY(app.signIn(QStringLiteral("Doctor")));
    }

    // A grid chosen on a wide window gives way to the phone list below 470, and comes back.
    void aPhoneShowsTheListWhateverTheWideViewChose()
    {
        app.resize(1200, 800);
        QVERIFY(openList());
        if (!app.shown(QStringLiteral("patientsGrid")))
            QVERIFY(app.click(QStringLiteral("viewChangeButton")));
        QVERIFY(app.waitForShown(QStringLiteral("patientsGrid")));
        app.resize(400, 800);
        QVERIFY(app.waitForShown(QStringLiteral("patientsList")));
        QVERIFY(app.waitForGone(QStringLiteral("patientsGrid")));
        app.shot(QStringLiteral("patients_after_grid_400"));
        app.resize(1200, 800);
        QVERIFY(app.waitForShown(QStringLiteral("patientsGrid")));
        QVERIFY(app.shown(QStringLiteral("viewChangeButton")));
        QVERIFY(app.click(QStringLiteral("viewChangeButton")));
        QVERIFY(app.waitForShown(QStringLiteral("patientsList")));
    }

    void theWideHeaderNamesThePatient()
    {
        app.resize(1200, 800);
        QVERIFY(openList());
        QVERIFY(openFirstPatient());
        const QString fullName = patient.value(QStringLiteral("fullName")).toString();
        QVERIFY(!fullName.isEmpty());
        for (int width : { 1200, 700, 400 }) {
            app.resize(width, 800);
            QVERIFY(app.settle());
            app.shot(QStringLiteral("patient_header_%1").arg(width));
            const QString header = width < 530 ? QStringLiteral("patientHeaderLines")
                                               : QStringLiteral("patientHeaderTable");
            QVERIFY(app.waitForShown(header));
            const QList<QQuickItem*> names = allShownWithText(app.shown(header), fullName);
            QVERIFY2(names.size() == 1, qPrintable(QString::number(width)));
            // First: above the kit code.
            const QList<QQuickItem*> sku = allShownWithText(
                app.shown(header), patient.value(QStringLiteral("formattedSku")).toString());
            QVERIFY(!sku.isEmpty());
            QVERIFY(sceneRectOf(names.first()).bottom() <= sceneRectOf(sku.first()).top());
            QVERIFY(!names.first()->property("truncated").toBool());
        }
    }
};

ZQV_APP_SESSION_MAIN(PatientScreensLayoutClickThroughTest)

#include "patient_screens_layout_click_through_test.moc"
