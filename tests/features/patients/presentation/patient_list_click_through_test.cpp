// The patient list in the real application: a clinician opens it from the drawer, narrows it
// by a disease and by a drug picked among the catalogue's suggestions (the list asks the back
// end again with the picked id), and switches to the grid, on a desktop and a phone width.
#include "support/app_session.h"
#include "support/backend_answers.h"

#include <QTest>

using namespace zqv::test;

class PatientListClickThroughTest : public QObject {
    Q_OBJECT

    AppSession app;

    /// The newest request of the patient list, or none.
    std::optional<RecordedRequest> lastListRequest() const
    {
        const auto requests = app.server().requestsTo(QStringLiteral("/api/v1/patients/"));
        if (requests.isEmpty())
            return std::nullopt;
        return requests.last();
    }

private Q_SLOTS:
    void initTestCase()
    {
        ZQV_START_APP(app);
        app.resize(1200, 800);
        QVERIFY(app.signIn(QStringLiteral("Doctor")));
    }

    // Picking a suggestion of the disease or drug input reloads the list with that id.
    void narrowByAPickedSuggestion_data()
    {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("query");
        QTest::newRow("disease") << "Disease"
                                 << "patientSearchByDisease"
                                 << "fab"
                                 << "diseases";
        QTest::newRow("drug") << "Drug"
                              << "patientSearchByDrugs"
                              << "apix"
                              << "drugsv2";
    }
    void narrowByAPickedSuggestion()
    {
        QFETCH(QString, chip);
        QFETCH(QString, input);
        QFETCH(QString, term);
        QFETCH(QString, query);
        QVERIFY(app.chooseInDrawer(QStringLiteral("drawer.patient")));
        QVERIFY(app.waitForTop(QStringLiteral("PatientsListRoute")));
        QVERIFY(app.waitForShown(QStringLiteral("patientsList")));
        if (!app.shown(QStringLiteral("patientListSearchFilters")))
            QVERIFY(app.click(QStringLiteral("filterButton")));
        QVERIFY(app.waitForShown(QStringLiteral("patientListSearchFilters")));
        QVERIFY(app.clickText(chip));
        QVERIFY(app.typeInto(input, term));
        QVERIFY(app.waitForShown(QStringLiteral("suggestionRow")));
        app.shot(QStringLiteral("patients_suggestions_%1").arg(query));
        const QString picked
            = app.shown(QStringLiteral("suggestionRow"))->property("text").toString();
        QVERIFY2(picked.contains(term, Qt::CaseInsensitive), qPrintable(picked));
        QVERIFY(app.click(QStringLiteral("suggestionRow")));
        QTRY_VERIFY_WITH_TIMEOUT(
            lastListRequest() && !queryValue(*lastListRequest(), query).isEmpty(),
            AppSession::patience);
        QVERIFY(app.settle());
        app.shot(QStringLiteral("patients_narrowed_%1").arg(query));
        QCOMPARE(app.errorsShown(), QStringList());
    }

    void theGridAtTwoWidths()
    {
        QVERIFY(app.clickText(QStringLiteral("Name")));
        QVERIFY(app.waitForShown(QStringLiteral("patientsList")));
        QVERIFY(app.click(QStringLiteral("viewChangeButton")));
        QVERIFY(app.waitForShown(QStringLiteral("patientsGrid")));
        app.shot(QStringLiteral("patients_grid_1200"));
        app.resize(400, 800);
        QVERIFY(app.settle());
        QVERIFY(
            app.shown(QStringLiteral("patientsGrid")) || app.shown(QStringLiteral("patientsList")));
        app.shot(QStringLiteral("patients_400"));
        QCOMPARE(app.errorsShown(), QStringList());
    }

    // At a phone width the search button opens the name field with the keyboard in it: the
    // user types at once.
    void thePhoneSearchTakesTheKeys()
    {
        app.resize(400, 800);
        QVERIFY(app.settle());
        if (app.shown(QStringLiteral("cancelSearch")))
            QVERIFY(app.click(QStringLiteral("cancelSearch")));
        QVERIFY(app.waitForShown(QStringLiteral("searchButton")));
        QVERIFY(app.click(QStringLiteral("searchButton")));
        QVERIFY(app.waitForShown(QStringLiteral("patientSearchByName")));
        QTRY_VERIFY_WITH_TIMEOUT(app.shown(QStringLiteral("patientSearchByName"))->hasActiveFocus(),
            AppSession::patience);
        for (const char c : { 'L', 'e' })
            QTest::keyClick(app.window(), c);
        app.key(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(lastListRequest()
                && queryValue(*lastListRequest(), QStringLiteral("search")) == QStringLiteral("Le"),
            AppSession::patience);
        QCOMPARE(app.errorsShown(), QStringList());
    }
};

ZQV_APP_SESSION_MAIN(PatientListClickThroughTest)

#include "patient_list_click_through_test.moc"
