// A record with completed results in the real application, as its patient and as a clinician
// reach it: the world's Maria Alvarez (patient 101). Its patient reads the tabs of their own
// record; a disease row opens the disease with the patient's variants, a drug row the drug
// with the patient's genes; a document row hands the document's address to the system's
// viewer; the bar's search, scan and watchlists buttons open their pages. A clinician taps
// the patient in the phone list, expands the phone header, and goes back to the list.
#include "support/app_session.h"
#include "support/barcode_images.h"
#include "support/layout_checks.h"
#include "support/shell_items.h"

#include "shared/screens/barcode_scan_session.h"

#include <QDesktopServices>
#include <QTest>
#include <QUrl>
#include <functional>

using namespace zqv;
using namespace zqv::test;

class PatientRecordClickThroughTest : public QObject {
    Q_OBJECT

    AppSession app;
    /// What the application handed to the system's viewer or browser.
    QList<QUrl> opened;

    static constexpr qint64 patientId = 101;

    bool openOwnRecord()
    {
        return app.chooseInDrawer(QStringLiteral("drawer.home"))
            && app.waitForRoute(QStringLiteral("PatientDetailsRoute")) && app.settle();
    }

    /// The tap area of the shown list row of the patient `id`, or null.
    QQuickItem* patientLinkOf(qint64 id) const
    {
        for (QQuickItem* link :
            allShownNamed(app.window()->contentItem(), QStringLiteral("patientLink")))
            if (link->parentItem()->property("patient").toMap().value("id").toLongLong() == id)
                return link;
        return nullptr;
    }

    /// A clinician's way to the record: the drawer's list, and a tap on the patient's row.
    bool openFromTheList()
    {
        if (!app.chooseInDrawer(QStringLiteral("drawer.patient"))
            || !app.waitForTop(QStringLiteral("PatientsListRoute"))
            || !QTest::qWaitFor([&] { return patientLinkOf(patientId); }, AppSession::patience))
            return false;
        return app.click(patientLinkOf(patientId))
            && app.waitForRoute(QStringLiteral("PatientDetailsRoute")) && app.settle();
    }

    /// The names of the shown tabs, in their order.
    QStringList shownTabs() const
    {
        QStringList tabs;
        for (const char* tab : { "departments", "disease", "drugs", "documents" })
            if (app.shown(QStringLiteral("patientTab_") + QLatin1StringView(tab)))
                tabs.append(QLatin1StringView(tab));
        return tabs;
    }

    /// The ids of the world's diseases with a variant of the patient, in their order.
    QStringList worldDiseaseRows()
    {
        QStringList rows;
        for (const auto& variant :
            app.world().find("patients", patientId)->at("variants").as_array())
            if (const QString row
                = QStringLiteral("diseaseRow_%1").arg(sample::idOf(variant.as_object(), "disease"));
                !rows.contains(row))
                rows.append(row);
        return rows;
    }

    /// The rows of the world's drugs of the patient in the therapeutic area `area`, and of
    /// the others.
    std::pair<QStringList, QStringList> worldDrugRows(const QString& area)
    {
        QStringList inArea, others;
        for (const auto& taken : app.world().find("patients", patientId)->at("drugs").as_array()) {
            const qint64 id = sample::idOf(taken.as_object(), "drug");
            const sample::json::object* drug = app.world().find("drugs", id);
            const QString row = QStringLiteral("drugRow_%1").arg(id);
            (sample::textOf(*app.world().find("therapeutic_areas", sample::idOf(*drug, "area")),
                 "name") == area
                    ? inArea
                    : others)
                .append(row);
        }
        return { inArea, others };
    }

    /// The first shown item whose text holds `text`, or null.
    QQuickItem* shownHolding(const QString& text) const
    {
        QQuickItem* found = nullptr;
        walkItems(app.window()->contentItem(), [&](QQuickItem* item) {
            if (!found && item->isVisible() && item->property("text").toString().contains(text))
                found = item;
        });
        return found;
    }

    /// Taps the disease row of `diseaseId`: the disease opens with the patient's variants of
    /// it on its "Gene" tab.
    void aDiseaseRowOpens(qint64 diseaseId, int variants)
    {
        QVERIFY(app.click(QStringLiteral("patientTab_disease")));
        app.server().clearRequests();
        QVERIFY(app.click(QStringLiteral("diseaseRow_%1").arg(diseaseId)));
        QVERIFY(app.waitForShown(QStringLiteral("diseaseTabBar")));
        QVERIFY(app.settle());
        QVERIFY(app.clickText(QStringLiteral("Gene")));
        QVERIFY(app.waitForShown(QStringLiteral("diseaseGeneData")));
        QTRY_COMPARE_WITH_TIMEOUT(
            app.shownOfType("DiseaseVariantRow").size(), variants, AppSession::patience);
        QCOMPARE(app.server()
                     .requestsTo(QStringLiteral("/api/v1/mobile/patients/%1/diseases/%2/")
                                     .arg(patientId)
                                     .arg(diseaseId))
                     .size(),
            1);
        app.shot(QStringLiteral("record_disease_%1_%2").arg(diseaseId).arg(app.window()->width()));
        QVERIFY(app.backTo(QStringLiteral("PatientDetailsBody")));
    }

    /// Taps the drug row of `drugId`: the drug opens on its "Gene" tab with the patient's
    /// gene, phenotype and recommendation.
    void aDrugRowOpens(qint64 drugId, const QString& gene, const QString& flag)
    {
        QVERIFY(app.click(QStringLiteral("patientTab_drugs")));
        app.server().clearRequests();
        QVERIFY(app.click(QStringLiteral("drugRow_%1").arg(drugId)));
        QVERIFY(app.waitForRoute(QStringLiteral("DrugDetailsRoute")));
        QVERIFY(app.clickText(QStringLiteral("Gene")));
        QVERIFY(app.waitForShown(QStringLiteral("drugGenesView")));
        QTRY_VERIFY_WITH_TIMEOUT(shownHolding(flag), AppSession::patience);
        QTRY_VERIFY_WITH_TIMEOUT(shownHolding(gene), AppSession::patience);
        QTRY_COMPARE_WITH_TIMEOUT(
            app.server()
                .requestsTo(QStringLiteral("/api/v1/mobile/patients/%1/drugs/%2/")
                                .arg(patientId)
                                .arg(drugId))
                .size(),
            1, AppSession::patience);
        app.shot(QStringLiteral("record_drug_%1_%2").arg(drugId).arg(app.window()->width()));
        QVERIFY(app.backTo(QStringLiteral("PatientDetailsBody")));
    }

    /// The bar's search button opens the search page; its watchlists button the patient's
    /// watchlists (the world's "Heart medicines"); its scan button the scanner, whose code
    /// opens the product's page. Each goes back to the record.
    void useTheBarsButtons(const QString& user, const std::function<bool()>& backToRecord)
    {
        QVERIFY(app.click(QStringLiteral("patientSearchButton")));
        QVERIFY(app.waitForTop(QStringLiteral("SearchRoute")));
        QVERIFY(app.backTo(QStringLiteral("PatientDetailsBody")));

        QVERIFY(app.click(QStringLiteral("patientWatchlistsButton")));
        QVERIFY(app.waitForRoute(QStringLiteral("WatchlistRoute")));
        QVERIFY(app.waitForText(QStringLiteral("Heart medicines")));
        app.shot(QStringLiteral("record_watchlists_%1").arg(user));
        // The watchlists page carries the drawer, not a back button: the way back is the
        // drawer's.
        QVERIFY(app.shown(QStringLiteral("leadingButton")));
        QVERIFY(backToRecord());

        const sample::json::object& product = *app.world().find("products", 1);
        QVERIFY(app.click(QStringLiteral("patientScanButton")));
        QVERIFY(app.waitForShown(QStringLiteral("scanBarcodeScreen")));
        auto* session = qobject_cast<BarcodeScanSession*>(
            app.shown(QStringLiteral("scanBarcodeScreen"))->property("session").value<QObject*>());
        QVERIFY(session);
        QVERIFY(
            session->submitImage(barcodeImage(BarcodeKind::upcA, sample::textOf(product, "upc"))));
        QVERIFY(app.waitForGone(QStringLiteral("scanBarcodeScreen")));
        QVERIFY(app.waitForTop(QStringLiteral("DrugProductDetailsMobileRoute")));
        QVERIFY(app.waitForText(sample::textOf(product, "name")));
        app.shot(QStringLiteral("record_scanned_%1").arg(user));
        QVERIFY(app.backTo(QStringLiteral("PatientDetailsBody")));
        QCOMPARE(app.errorsShown(), QStringList());
    }

public Q_SLOTS:
    void urlOpened(const QUrl& url) { opened.append(url); }

private Q_SLOTS:
    void initTestCase()
    {
        ZQV_START_APP(app);
        // The system's viewer and browser are never started: the address is only recorded.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "urlOpened");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "urlOpened");
        app.resize(400, 800);
        QVERIFY(app.signIn(QStringLiteral("Patient")));
    }

    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    // Their own record shows a patient its results: no departments, the world's diseases,
    // drugs and documents, at a phone and a desktop width.
    void aPatientReadsTheTabsOfTheirOwnRecord_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("400") << 400;
        QTest::newRow("1200") << 1200;
    }
    void aPatientReadsTheTabsOfTheirOwnRecord()
    {
        QFETCH(int, width);
        app.resize(width, 800);
        QVERIFY(openOwnRecord());
        QVERIFY(app.waitForShown(QStringLiteral("patientTab_disease")));
        QCOMPARE(shownTabs(), (QStringList { "disease", "drugs", "documents" }));
        QVERIFY(!app.shown(QStringLiteral("patientStatusPage")));

        QVERIFY(app.click(QStringLiteral("patientTab_disease")));
        for (const QString& row : worldDiseaseRows())
            QVERIFY2(app.waitForShown(row), qPrintable(row));
        app.shot(QStringLiteral("own_record_disease_%1").arg(width));
        // The drugs of the area the filter shows; the others wait for their area.
        QVERIFY(app.click(QStringLiteral("patientTab_drugs")));
        QVERIFY(app.waitForShown(QStringLiteral("therapeuticAreaField")));
        const QString area
            = app.shown(QStringLiteral("therapeuticAreaField"))->property("hint").toString();
        const auto [inArea, others] = worldDrugRows(area);
        QVERIFY2(!inArea.isEmpty() && !others.isEmpty(), qPrintable(area));
        for (const QString& row : inArea)
            QVERIFY2(app.waitForShown(row), qPrintable(row));
        for (const QString& row : others)
            QVERIFY2(!app.shown(row), qPrintable(row));
        app.shot(QStringLiteral("own_record_drugs_%1").arg(width));
        QVERIFY(app.click(QStringLiteral("patientTab_documents")));
        for (const char* title : { "My Report", "My Questionnaire", "Cardiology consultation.pdf",
                 "Lipid clinic follow-up.pdf" })
            QVERIFY(app.waitForText(QLatin1StringView(title)));
        app.shot(QStringLiteral("own_record_documents_%1").arg(width));
        QCOMPARE(app.errorsShown(), QStringList());
    }

    // Familial hypercholesterolemia: LDLR and APOB; Long QT syndrome: KCNQ1.
    void aPatientOpensADiseaseAndADrugOfTheirOwnRecord()
    {
        app.resize(400, 800);
        QVERIFY(openOwnRecord());
        aDiseaseRowOpens(1, 2);
        if (QTest::currentTestFailed())
            return;
        aDiseaseRowOpens(2, 1);
        if (QTest::currentTestFailed())
            return;
        aDrugRowOpens(
            1, QStringLiteral("CYP2C19"), QStringLiteral("Use an alternative antiplatelet"));
        QCOMPARE(app.errorsShown(), QStringList());
    }

    // A document row asks for the document's address and hands it to the system's viewer.
    void aDocumentRowOpensTheDocumentOutside_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("file");
        QTest::newRow("the report") << 0 << "report-alvarez.pdf";
        QTest::newRow("the questionnaire") << 1 << "questionnaire-alvarez.pdf";
        QTest::newRow("a clinical note") << 3 << "note-502.pdf";
    }
    void aDocumentRowOpensTheDocumentOutside()
    {
        QFETCH(int, row);
        QFETCH(QString, file);
        app.resize(700, 800);
        if (!app.shown(QStringLiteral("patientDocumentsTab"))) {
            QVERIFY(openOwnRecord());
            QVERIFY(app.click(QStringLiteral("patientTab_documents")));
        }
        opened.clear();
        QVERIFY(app.click(QStringLiteral("documentRow_%1").arg(row)));
        QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, AppSession::patience);
        QCOMPARE(opened.first(),
            QUrl(QStringLiteral("%1/media/documents/%2/%3")
                     .arg(app.backend().baseUrl())
                     .arg(patientId)
                     .arg(file)));
        QCOMPARE(app.topRoute(), QStringLiteral("PatientDetailsBody"));
        QCOMPARE(app.errorsShown(), QStringList());
    }

    void theBarsButtonsOpenTheirPages()
    {
        app.resize(400, 800);
        QVERIFY(openOwnRecord());
        useTheBarsButtons(QStringLiteral("patient"), [this] { return openOwnRecord(); });
    }

    // A clinician taps the patient in the phone list; the phone header shows the contact
    // lines on its expand button, still expanded after a wider window; the bar's buttons work for a
    // clinician too; the drug row opens the drug with the patient's genes, a disease row at the
    // desktop width the disease; the bar's back button leads to the list.
    void aClinicianOpensThePatientFromThePhoneList()
    {
        QVERIFY(app.signOut());
        app.resize(400, 800);
        QVERIFY(app.signIn(QStringLiteral("Doctor")));
        QVERIFY(openFromTheList());
        QVERIFY(app.waitForShown(QStringLiteral("patientHeaderLines")));

        const QString email = QStringLiteral("patient@corvantis.example");
        QVERIFY(!app.shownWithText(email));
        QVERIFY(app.click(QStringLiteral("patientHeaderExpandButton")));
        QVERIFY(app.waitForText(email));
        app.shot(QStringLiteral("record_header_expanded_400"));
        // Through the table of a wider window and back, the lines stay expanded.
        app.resize(1200, 800);
        QVERIFY(app.waitForShown(QStringLiteral("patientHeaderTable")));
        QVERIFY(!app.shown(QStringLiteral("patientHeaderLines")));
        app.resize(400, 800);
        QVERIFY(app.waitForShown(QStringLiteral("patientHeaderLines")));
        QVERIFY(!app.shown(QStringLiteral("patientHeaderTable")));
        QVERIFY(app.shownWithText(email));
        QVERIFY(app.click(QStringLiteral("patientHeaderExpandButton")));
        QTRY_VERIFY_WITH_TIMEOUT(!app.shownWithText(email), AppSession::patience);
        useTheBarsButtons(QStringLiteral("clinician"), [this] { return openFromTheList(); });
        if (QTest::currentTestFailed())
            return;
        // A clinician's tap on a document row opens it outside too.
        QVERIFY(app.click(QStringLiteral("patientTab_documents")));
        opened.clear();
        QVERIFY(app.click(QStringLiteral("documentRow_2")));
        QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, AppSession::patience);
        QCOMPARE(opened.first(),
            QUrl(QStringLiteral("%1/media/documents/%2/note-501.pdf")
                     .arg(app.backend().baseUrl())
                     .arg(patientId)));

        // A doctor sees the patients assigned to her: the drug opens, its "Gene" tab shows
        // the patient's genes only to the staff who see every patient (a manager's drug row
        // is driven in the department drill-down's test).
        QVERIFY(app.click(QStringLiteral("patientTab_drugs")));
        QVERIFY(app.click(QStringLiteral("drugRow_3")));
        QVERIFY(app.waitForRoute(QStringLiteral("DrugDetailsRoute")));
        QTRY_VERIFY_WITH_TIMEOUT(shownHolding(QStringLiteral("Simvastatin")), AppSession::patience);
        QVERIFY(app.backTo(QStringLiteral("PatientDetailsBody")));
        app.resize(1200, 800);
        aDiseaseRowOpens(5, 1);

        QVERIFY(app.click(QStringLiteral("leadingButton")));
        QVERIFY(app.waitForTop(QStringLiteral("PatientsListRoute")));
        QVERIFY(app.waitForShown(QStringLiteral("patientsList")));
        QCOMPARE(app.errorsShown(), QStringList());
    }
};

ZQV_APP_SESSION_MAIN(PatientRecordClickThroughTest)

#include "patient_record_click_through_test.moc"
