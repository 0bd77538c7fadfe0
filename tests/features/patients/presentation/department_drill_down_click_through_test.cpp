// A patient's departments in the real application, on the world's Maria Alvarez (patient
// 101: LDLR and APOB for Familial hypercholesterolemia, KCNQ1 for Long QT syndrome). A
// clinician opens a department's drill-down at a phone width and picks another disease in its
// chooser, opens it on one disease with the disease's chip, and manages the department's
// diseases at a tablet width; a manager and an administrator see every patient of the world
// and the department settings too.
#include "support/app_session.h"
#include "support/layout_checks.h"

#include <QTest>
#include <QUrlQuery>
#include <functional>

using namespace zqv;
using namespace zqv::test;

class DepartmentDrillDownClickThroughTest : public QObject {
    Q_OBJECT

    AppSession app;

    static constexpr qint64 patientId = 101;

    QQuickItem* root() const { return app.window()->contentItem(); }

    /// The first visible item below `within` for which `match` holds.
    static QQuickItem* visibleIn(QQuickItem* within, const std::function<bool(QQuickItem*)>& match)
    {
        if (!within || !within->isVisible())
            return nullptr;
        if (match(within))
            return within;
        for (QQuickItem* child : within->childItems())
            if (QQuickItem* found = visibleIn(child, match))
                return found;
        return nullptr;
    }
    QQuickItem* named(const QString& within, const QString& name) const
    {
        return visibleIn(
            app.shown(within), [&](QQuickItem* item) { return item->objectName() == name; });
    }
    QQuickItem* withText(const QString& within, const QString& text) const
    {
        return visibleIn(app.shown(within),
            [&](QQuickItem* item) { return item->property("text").toString() == text; });
    }

    /// The first shown item whose text holds `text`, or null.
    QQuickItem* shownHolding(const QString& text) const
    {
        return visibleIn(root(),
            [&](QQuickItem* item) { return item->property("text").toString().contains(text); });
    }

    /// The ids of the patients whose rows or tiles are shown.
    QList<qint64> shownPatients() const
    {
        QList<qint64> ids;
        for (QQuickItem* link : allShownNamed(root(), QStringLiteral("patientLink")))
            ids.append(link->parentItem()->property("patient").toMap().value("id").toLongLong());
        std::ranges::sort(ids);
        return ids;
    }

    /// Opens the list from the drawer and taps the patient `id` in it.
    bool openPatient(qint64 id)
    {
        if (!app.chooseInDrawer(QStringLiteral("drawer.patient"))
            || !app.waitForTop(QStringLiteral("PatientsListRoute"))
            || !QTest::qWaitFor([&] { return shownPatients().contains(id); }, AppSession::patience))
            return false;
        for (QQuickItem* link : allShownNamed(root(), QStringLiteral("patientLink")))
            if (link->parentItem()->property("patient").toMap().value("id").toLongLong() == id)
                return app.click(link) && app.waitForRoute(QStringLiteral("PatientDetailsRoute"))
                    && app.waitForShown(QStringLiteral("departmentCard_1")) && app.settle();
        return false;
    }

    /// The names of the diseases the world's department `id` shows (its active ones).
    QStringList activeDiseases(qint64 id)
    {
        QStringList names;
        for (const auto& disease : app.world().find("departments", id)->at("active").as_array())
            names.append(
                sample::textOf(*app.world().find("diseases", disease.to_number<qint64>()), "name"));
        return names;
    }

    /// The last drill-down read: the ids of the diseases it asked for.
    QString askedDiseases() const
    {
        const auto asked = app.server().requestsTo(
            QStringLiteral("/api/v1/patients/%1/department-diseases/details/").arg(patientId));
        return asked.isEmpty() ? QString()
                               : QUrlQuery(QString::fromUtf8(asked.last().rawQuery))
                                     .queryItemValue(QStringLiteral("d"), QUrl::FullyDecoded);
    }

    /// The chooser's shown disease, as its hint names it.
    QString chosenDisease() const
    {
        QQuickItem* chooser = app.shown(QStringLiteral("departmentDiseaseChooser"));
        return chooser ? chooser->property("hint").toString() : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        ZQV_START_APP(app);
        app.resize(400, 800);
        QVERIFY(app.signIn(QStringLiteral("Doctor")));
    }

    // "All" opens the drill-down on the department's first disease; a pick in the chooser
    // shows another one's genes; the bar's back button leads back to the tabs.
    void theDrillDownAtAPhoneWidthAndAnotherDisease()
    {
        app.resize(400, 800);
        QVERIFY(openPatient(patientId));
        app.server().clearRequests();
        QVERIFY(
            app.click(named(QStringLiteral("departmentCard_1"), QStringLiteral("departmentAll"))));
        QVERIFY(app.waitForTop(QStringLiteral("PatientDepartmentDetailsContainer")));
        QVERIFY(app.waitForShown(QStringLiteral("departmentDiseaseChooser")));
        QCOMPARE(app.shown(QStringLiteral("departmentTitle"))->property("text").toString(),
            QStringLiteral("CARDIOLOGY"));
        QCOMPARE(askedDiseases(), QStringLiteral("1,2,3"));
        QVERIFY(
            chosenDisease().compare(u"Familial hypercholesterolemia", Qt::CaseInsensitive) == 0);
        QVERIFY(app.waitForText(QStringLiteral("LDLR")));
        QVERIFY(app.waitForText(QStringLiteral("APOB")));
        app.shot(QStringLiteral("drill_down_400"));

        QVERIFY(app.typeInto(QStringLiteral("departmentDiseaseChooser"), QStringLiteral("long")));
        QVERIFY(app.waitForShown(QStringLiteral("suggestionRow")));
        QVERIFY(app.click(QStringLiteral("suggestionRow")));
        QTRY_VERIFY_WITH_TIMEOUT(
            chosenDisease().compare(u"Long QT syndrome", Qt::CaseInsensitive) == 0,
            AppSession::patience);
        QVERIFY(app.waitForText(QStringLiteral("KCNQ1")));
        QTRY_VERIFY_WITH_TIMEOUT(!app.shownWithText(QStringLiteral("LDLR")), AppSession::patience);
        app.shot(QStringLiteral("drill_down_400_long_qt"));

        QVERIFY(app.click(QStringLiteral("leadingButton")));
        QVERIFY(app.waitForTop(QStringLiteral("PatientDetailsBody")));
        QVERIFY(app.waitForShown(QStringLiteral("departmentCard_1")));
        QCOMPARE(app.errorsShown(), QStringList());
    }

    // A disease's chip opens the drill-down on that disease.
    void aDiseaseChipOpensTheDrillDownOnIt()
    {
        app.resize(1200, 800);
        QVERIFY(app.settle());
        QVERIFY(app.waitForShown(QStringLiteral("departmentCard_1")));
        QVERIFY(app.click(
            named(QStringLiteral("departmentCard_1"), QStringLiteral("departmentDisease_2"))));
        QVERIFY(app.waitForTop(QStringLiteral("PatientDepartmentDetailsContainer")));
        QVERIFY(app.waitForShown(QStringLiteral("departmentDiseaseChooser")));
        QTRY_VERIFY_WITH_TIMEOUT(
            chosenDisease().compare(u"Long QT syndrome", Qt::CaseInsensitive) == 0,
            AppSession::patience);
        QVERIFY(app.waitForText(QStringLiteral("KCNQ1")));
        QVERIFY(!app.shownWithText(QStringLiteral("LDLR")));
        app.shot(QStringLiteral("drill_down_chip_1200"));
        QVERIFY(app.backTo(QStringLiteral("PatientDetailsBody")));
        QCOMPARE(app.errorsShown(), QStringList());
    }

    // At a tablet width the settings open the management; a move is saved in the world at
    // once, and the card shows it once the management closes. Moved back, the world is as
    // it was.
    void theDepartmentSettingsAtATabletWidth()
    {
        app.resize(700, 800);
        QVERIFY(app.settle());
        QVERIFY(app.waitForShown(QStringLiteral("departmentCard_1")));
        const QStringList before = activeDiseases(1);
        const QString moved = QStringLiteral("Brugada syndrome");
        QVERIFY(!before.contains(moved));
        QVERIFY(app.click(
            named(QStringLiteral("departmentCard_1"), QStringLiteral("departmentSettingsButton"))));
        QVERIFY(app.waitForTop(QStringLiteral("DepartmentsManagementRoute")));
        QVERIFY(app.waitForShown(QStringLiteral("departmentDiseases")));
        QTRY_VERIFY_WITH_TIMEOUT(
            withText(QStringLiteral("dualListLeft"), moved), AppSession::patience);
        QVERIFY(app.click(withText(QStringLiteral("dualListLeft"), moved)));
        QVERIFY(app.click(QStringLiteral("dualListRightArrow")));
        QTRY_VERIFY_WITH_TIMEOUT(
            withText(QStringLiteral("dualListRight"), moved), AppSession::patience);
        QTRY_COMPARE_WITH_TIMEOUT(
            activeDiseases(1), before + QStringList { moved }, AppSession::patience);
        app.shot(QStringLiteral("department_management_700"));
        QVERIFY(app.click(QStringLiteral("departmentsManagementClose")));
        QVERIFY(app.waitForTop(QStringLiteral("PatientDetailsBody")));
        QVERIFY(app.waitForShown(QStringLiteral("departmentDisease_4")));

        QVERIFY(app.click(
            named(QStringLiteral("departmentCard_1"), QStringLiteral("departmentSettingsButton"))));
        QVERIFY(app.waitForTop(QStringLiteral("DepartmentsManagementRoute")));
        QTRY_VERIFY_WITH_TIMEOUT(
            withText(QStringLiteral("dualListRight"), moved), AppSession::patience);
        QVERIFY(app.click(withText(QStringLiteral("dualListRight"), moved)));
        QVERIFY(app.click(QStringLiteral("dualListLeftArrow")));
        QTRY_COMPARE_WITH_TIMEOUT(activeDiseases(1), before, AppSession::patience);
        QVERIFY(app.click(QStringLiteral("departmentsManagementClose")));
        QVERIFY(app.waitForTop(QStringLiteral("PatientDetailsBody")));
        QVERIFY(app.waitForGone(QStringLiteral("departmentDisease_4")));
        QCOMPARE(app.errorsShown(), QStringList());
        QVERIFY(app.signOut());
    }

    // A manager and an administrator have "PATIENTS" in the drawer; their list holds every
    // patient of the world, and a patient's departments have their settings.
    void everyStaffTypeSeesEveryPatientAndTheSettings_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::newRow("Manager") << "manager@corvantis.example"
                                 << "Sample-manager-1";
        QTest::newRow("Administrator") << "admin@corvantis.example"
                                       << "Sample-admin-1";
    }
    void everyStaffTypeSeesEveryPatientAndTheSettings()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        app.resize(1200, 800);
        QVERIFY(app.signIn(sample::SampleSignIn { .email = email, .password = password }));
        QList<qint64> everyPatient;
        for (const auto& patient : app.world().list("patients"))
            everyPatient.append(sample::idOf(patient.as_object()));
        QVERIFY(app.chooseInDrawer(QStringLiteral("drawer.patient")));
        QVERIFY(app.waitForTop(QStringLiteral("PatientsListRoute")));
        QTRY_COMPARE_WITH_TIMEOUT(shownPatients(), everyPatient, AppSession::patience);
        app.shot(
            QStringLiteral("patients_%1_1200").arg(QLatin1StringView(QTest::currentDataTag())));

        // The world's Thomas Becker: a patient of the second doctor.
        QVERIFY(openPatient(104));
        QVERIFY(app.click(
            named(QStringLiteral("departmentCard_1"), QStringLiteral("departmentSettingsButton"))));
        QVERIFY(app.waitForTop(QStringLiteral("DepartmentsManagementRoute")));
        QVERIFY(app.waitForShown(QStringLiteral("departmentDiseases")));
        for (const QString& disease : activeDiseases(1))
            QTRY_VERIFY_WITH_TIMEOUT(
                withText(QStringLiteral("dualListRight"), disease), AppSession::patience);
        QVERIFY(app.click(QStringLiteral("departmentsManagementClose")));
        QVERIFY(app.waitForTop(QStringLiteral("PatientDetailsBody")));

        // The patient's drug row: Codeine, with the patient's CYP2D6 on its "Gene" tab.
        QVERIFY(app.click(QStringLiteral("patientTab_drugs")));
        app.server().clearRequests();
        QVERIFY(app.click(QStringLiteral("drugRow_6")));
        QVERIFY(app.waitForRoute(QStringLiteral("DrugDetailsRoute")));
        QVERIFY(app.clickText(QStringLiteral("Gene")));
        QVERIFY(app.waitForShown(QStringLiteral("drugGenesView")));
        QTRY_VERIFY_WITH_TIMEOUT(
            shownHolding(QStringLiteral("Avoid codeine")), AppSession::patience);
        QVERIFY(shownHolding(QStringLiteral("CYP2D6")));
        QCOMPARE(
            app.server().requestsTo(QStringLiteral("/api/v1/mobile/patients/104/drugs/6/")).size(),
            1);
        app.shot(
            QStringLiteral("drug_genes_%1_1200").arg(QLatin1StringView(QTest::currentDataTag())));
        QVERIFY(app.backTo(QStringLiteral("PatientDetailsBody")));
        QCOMPARE(app.errorsShown(), QStringList());
        QVERIFY(app.signOut());
    }
};

ZQV_APP_SESSION_MAIN(DepartmentDrillDownClickThroughTest)

#include "department_drill_down_click_through_test.moc"
