// The patient details in the real application: a clinician opens the world's Maria Alvarez
// (patient 101, completed results) and reads
// every tab, each tab asking for its data once, when first shown; a patient user opens their
// own record and meets the status page while analysing, or the kit page without a kit; only
// a patient user has the drawer; a department's drill-down shows its error view when its
// request fails; from a disease row, a variant's details and their outside links; from a
// drug row, the drug and a doctor's empty "Gene" tab.
#include "core/models/app_settings.h"
#include "router/stack_router.h"
#include "support/app_session.h"
#include "support/screen_driver.h"
#include "support/shell_items.h"

#include <QDesktopServices>
#include <QTest>
#include <functional>

using namespace zqv;
using namespace zqv::test;

namespace {

const QString detailsPath = QStringLiteral("/api/v1/patients/101/");
const QString departmentsPath = QStringLiteral("/api/v1/patients/101/department-diseases/");

/// The world's patient whose analysis is still running (patient 103) and the one without a
/// kit (patient 105).
const zqv::sample::SampleSignIn analysing { .email = QStringLiteral("analysing@corvantis.example"),
    .password = QStringLiteral("Sample-analysing-1") };
const zqv::sample::SampleSignIn withoutAKit { .email
    = QStringLiteral("newpatient@corvantis.example"),
    .password = QStringLiteral("Sample-newpatient-1") };

} // namespace

class PatientDetailsClickThroughTest : public QObject {
    Q_OBJECT

    AppSession app;
    /// The links handed to the browser, which is never started.
    QList<QUrl> opened;

    /// Waits for the next link handed to the browser and gives it.
    QUrl nextLinkOpened()
    {
        if (!QTest::qWaitFor([this] { return !opened.isEmpty(); }, AppSession::patience))
            return {};
        return opened.takeFirst();
    }

    /// The titled parts of a variant's shown details, each as its title, ": " and the texts
    /// below it; the "Resources" part, which holds buttons, is left out.
    static QStringList detailsParts(QQuickItem* details)
    {
        QStringList parts;
        for (QQuickItem* part : details->childItems()) {
            QStringList texts;
            walkItems(part, [&](QQuickItem* item) {
                if (item->isVisible()
                    && (item->inherits("QQuickText") || item->inherits("QQuickTextEdit")))
                    texts.append(item->property("text").toString());
            });
            if (!texts.isEmpty() && texts.first() != u"Resources")
                parts.append(texts.first() + QStringLiteral(": ") + texts.mid(1).join(u' '));
        }
        return parts;
    }

    /// What a user sees below `root`: the texts that are not empty, the pictures and the
    /// progress indicators shown there.
    static QStringList shownContent(QQuickItem* root)
    {
        QStringList seen;
        walkItems(root, [&](QQuickItem* item) {
            if (!item->isVisible() || item->width() <= 0 || item->height() <= 0)
                return;
            if (item->inherits("QQuickText") || item->inherits("QQuickTextEdit")) {
                if (!item->property("text").toString().isEmpty())
                    seen.append(item->property("text").toString());
            } else if (item->inherits("QQuickImage"))
                seen.append(QStringLiteral("picture ") + item->property("source").toString());
            else if (item->inherits("QQuickBusyIndicator"))
                seen.append(QStringLiteral("progress"));
        });
        return seen;
    }

    /// Opens the patients section from the drawer and the details of `patientId` in it,
    /// through the section's own router.
    bool openDetails(const QString& drawerEntry, qint64 patientId)
    {
        if (!app.chooseInDrawer(drawerEntry) || !app.waitForRoute(QStringLiteral("PatientsRouter")))
            return false;
        RoutePage* section = app.innerRouter()->pages().last();
        if (!section->childRouter()
            || !section->childRouter()->pushNamed(QStringLiteral("PatientDetailsRouter"), {},
                { QVariantMap { { "name", QStringLiteral("PatientDetailsRoute") },
                    { "fields", QVariantMap { { "patientId", patientId } } } } }))
            return false;
        return app.waitForRoute(QStringLiteral("PatientDetailsRoute")) && app.settle();
    }

    /// The world's first doctor signed in at `width` and her patient 101's details open.
    bool openTheCliniciansPatient(int width)
    {
        app.resize(width, 800);
        return app.signIn(QStringLiteral("Doctor")) && app.waitForTop(QStringLiteral("SearchRoute"))
            && openDetails(QStringLiteral("drawer.patient"), 101);
    }

    /// Opens a patient account's own record: its entry of the drawer leads straight to it.
    bool openOwnRecord()
    {
        return app.chooseInDrawer(QStringLiteral("drawer.home"))
            && app.waitForRoute(QStringLiteral("PatientDetailsRoute")) && app.settle();
    }

    /// The first visible item below `root` (itself included) for which `match` holds.
    static QQuickItem* visibleIn(QQuickItem* root, const std::function<bool(QQuickItem*)>& match)
    {
        if (!root || !root->isVisible())
            return nullptr;
        if (match(root))
            return root;
        for (QQuickItem* child : root->childItems())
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

    qsizetype departmentReads() const { return app.server().requestsTo(departmentsPath).size(); }

    /// The names of the diseases of the world's department `id` that are shown on its card
    /// (its "active" ones), and of all its diseases.
    QStringList activeDiseases(qint64 id)
    {
        QStringList names;
        for (const auto& disease : app.world().find("departments", id)->at("active").as_array())
            names.append(
                sample::textOf(*app.world().find("diseases", disease.to_number<qint64>()), "name"));
        return names;
    }
    QStringList diseasesOfDepartment(qint64 id)
    {
        QStringList names;
        for (const auto& disease : app.world().list("diseases"))
            if (sample::idOf(disease.as_object(), "department") == id)
                names.append(sample::textOf(disease.as_object(), "name"));
        return names;
    }

    /// Moves the disease called `name` from the pane `from` to the other one with the arrow.
    bool moveDisease(const QString& name, const QString& from, const QString& arrow)
    {
        QQuickItem* row = withText(from, name);
        return row && app.click(row) && app.click(arrow);
    }

    /// The paths of the patient reads so far, sorted: a page asks for several at once, and
    /// they reach the server in any order.
    QStringList patientReads() const
    {
        QStringList paths;
        for (const RecordedRequest& r : app.server().requests())
            if (r.path == u"/api/v1/patients/")
                continue; // the list's own read
            else if (r.path.contains(u"/patients/") || r.path.contains(u"therapeuticareas")
                || r.path.contains(u"physicians"))
                paths.append(r.path);
        paths.sort();
        return paths;
    }

    /// Drags from the left edge of the window to past its middle, as a swipe that opens a
    /// drawer; whether a drawer shows when the finger lifts.
    bool swipeOpensADrawer()
    {
        const int y = app.window()->height() / 2;
        QTest::mousePress(app.window(), Qt::LeftButton, {}, QPoint(1, y));
        for (int x = 11; x <= app.window()->width() * 3 / 5; x += 10)
            QTest::mouseMove(app.window(), QPoint(x, y), 5);
        QTest::mouseRelease(
            app.window(), Qt::LeftButton, {}, QPoint(app.window()->width() * 3 / 5, y));
        bool shown = false;
        for (QObject* drawer : app.window()->findChildren<QObject*>())
            shown
                = shown || (isOfType(drawer, "ZQVDrawer") && drawer->property("visible").toBool());
        return shown;
    }

    void leave()
    {
        app.innerRouter()->pop();
        QVERIFY(app.settle());
        QVERIFY(app.signOut());
    }

public Q_SLOTS:
    void urlOpened(const QUrl& url) { opened.append(url); }

private Q_SLOTS:
    void initTestCase()
    {
        ZQV_START_APP(app);
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "urlOpened");
    }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    void aClinicianReadsEveryTabEachAskedForOnce()
    {
        app.resize(400, 800);
        QVERIFY(app.signIn(QStringLiteral("Doctor")));
        QVERIFY(app.waitForTop(QStringLiteral("SearchRoute")));
        app.server().clearRequests();
        QVERIFY(openDetails(QStringLiteral("drawer.patient"), 101));

        // The record and the first tab, nothing else.
        QVERIFY(app.waitForShown(QStringLiteral("departmentCard_1")));
        QVERIFY(app.waitForShown(QStringLiteral("patientHeaderLines")));
        QCOMPARE(patientReads(), (QStringList { detailsPath, departmentsPath }));
        QVERIFY(!app.shown(QStringLiteral("departmentSettingsButton")));
        app.shot(QStringLiteral("patient_details_clinician_400_departments"));

        QVERIFY(app.click(QStringLiteral("patientTab_disease")));
        QVERIFY(app.waitForShown(QStringLiteral("evidenceBadge_actionable")));
        QVERIFY(app.waitForShown(QStringLiteral("diseaseRow_1")));
        app.shot(QStringLiteral("patient_details_clinician_400_disease"));
        QVERIFY(app.click(QStringLiteral("patientTab_drugs")));
        QVERIFY(app.waitForShown(QStringLiteral("drugRow_1")));
        app.shot(QStringLiteral("patient_details_clinician_400_drugs"));
        QVERIFY(
            app.typeInto(QStringLiteral("therapeuticAreaField"), QStringLiteral("no such area")));
        QVERIFY(app.waitForText(QStringLiteral("No items found")));
        app.key(Qt::Key_Escape);
        QVERIFY(app.click(QStringLiteral("patientTab_documents")));
        QVERIFY(app.waitForShown(QStringLiteral("patientDocumentsTab")));
        QVERIFY(app.click(QStringLiteral("patientTab_disease")));
        QVERIFY(app.click(QStringLiteral("patientTab_departments")));
        QTest::qWait(100);

        const QStringList reads = patientReads();
        QCOMPARE(reads.count(detailsPath), 1);
        QCOMPARE(reads.count(departmentsPath), 1);
        QCOMPARE(reads.count(QStringLiteral("/api/v1/mobile/patients/101/diseases/")), 1);
        QCOMPARE(reads.count(QStringLiteral("/api/v1/mobile/patients/101/drugs/")), 1);
        QCOMPARE(reads.filter(u"therapeuticareas").size(), 1);
        QCOMPARE(reads.size(), 5); // the physicians are never asked for

        for (int width : { 700, 1200 }) {
            app.resize(width, 800);
            QVERIFY(app.settle());
            QVERIFY(app.waitForShown(QStringLiteral("patientHeaderTable")));
            QVERIFY(app.click(QStringLiteral("patientTab_departments")));
            QVERIFY(app.waitForShown(QStringLiteral("departmentSettingsButton")));
            for (const char* tab : { "departments", "disease", "drugs", "documents" }) {
                QVERIFY(app.click(QStringLiteral("patientTab_") + QLatin1StringView(tab)));
                QTest::qWait(50);
                app.shot(QStringLiteral("patient_details_clinician_%1_%2")
                             .arg(width)
                             .arg(QLatin1StringView(tab)));
            }
        }
        QCOMPARE(patientReads().size(), 5);

        // A department's settings open its disease management in place of the tabs; a move
        // is saved at once, and closing the management reloads the departments.
        QVERIFY(app.click(QStringLiteral("patientTab_departments")));
        QVERIFY(app.waitForShown(QStringLiteral("departmentCard_1")));
        const QStringList activeBefore = activeDiseases(1);
        QString moved;
        for (const QString& disease : diseasesOfDepartment(1))
            if (!activeBefore.contains(disease)) {
                moved = disease;
                break;
            }
        QCOMPARE(moved, QStringLiteral("Brugada syndrome"));
        QVERIFY(app.click(
            named(QStringLiteral("departmentCard_1"), QStringLiteral("departmentSettingsButton"))));
        QVERIFY(app.waitForTop(QStringLiteral("DepartmentsManagementRoute")));
        QVERIFY(app.waitForShown(QStringLiteral("departmentDiseases")));
        QVERIFY(app.shown(QStringLiteral("patientHeaderTable"))); // the header stays
        QVERIFY(moveDisease(
            moved, QStringLiteral("dualListLeft"), QStringLiteral("dualListRightArrow")));
        QTRY_VERIFY(withText(QStringLiteral("dualListRight"), moved));
        QVERIFY(!withText(QStringLiteral("dualListLeft"), moved));
        QCOMPARE(activeDiseases(1), activeBefore + QStringList { moved });
        app.shot(QStringLiteral("patient_details_clinician_1200_management"));
        const qsizetype readsBefore = departmentReads();
        QVERIFY(app.click(QStringLiteral("departmentsManagementClose")));
        QVERIFY(app.waitForTop(QStringLiteral("PatientDetailsBody")));
        QTRY_COMPARE(departmentReads(), readsBefore + 1);
        QVERIFY(app.waitForShown(QStringLiteral("departmentCard_1")));

        // Reopened, the management shows the move; moved back, the sample is as it was. The
        // page takes no tap until it has slid in.
        QVERIFY(app.click(
            named(QStringLiteral("departmentCard_1"), QStringLiteral("departmentSettingsButton"))));
        QVERIFY(app.waitForTop(QStringLiteral("DepartmentsManagementRoute")));
        QVERIFY(app.waitForShown(QStringLiteral("departmentDiseases")));
        QTRY_VERIFY(withText(QStringLiteral("dualListRight"), moved));
        QVERIFY(moveDisease(
            moved, QStringLiteral("dualListRight"), QStringLiteral("dualListLeftArrow")));
        // Back at the end of the long left pane, out of its view.
        QTRY_VERIFY(!withText(QStringLiteral("dualListRight"), moved));
        QCOMPARE(activeDiseases(1), activeBefore);
        QVERIFY(app.click(QStringLiteral("departmentsManagementClose")));
        QVERIFY(app.waitForTop(QStringLiteral("PatientDetailsBody")));
        QTRY_COMPARE(departmentReads(), readsBefore + 2);

        QCOMPARE(app.errorsShown(), QStringList());
        app.resize(400, 800);
        leave();
    }

    // Only a Patient user has the drawer here; staff have the back button and no drawer to
    // swipe open.
    void onlyAPatientUserHasTheDrawer()
    {
        QVERIFY(openTheCliniciansPatient(700));
        QVERIFY(app.waitForShown(QStringLiteral("patientHeaderTable")));
        QVERIFY(!swipeOpensADrawer());
        QVERIFY(app.settle());
        QCOMPARE(app.topRoute(), QStringLiteral("PatientDetailsBody"));
        leave();

        QVERIFY(app.signIn(QStringLiteral("Patient")));
        QVERIFY(app.waitForTop(QStringLiteral("SearchRoute")));
        QVERIFY(openOwnRecord());
        QVERIFY(app.waitForShown(QStringLiteral("patientTab_disease")));
        QVERIFY(swipeOpensADrawer());
        QObject* drawer = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(drawer = app.openPopup("ZQVDrawer"), AppSession::patience);
        // Escape closes it and leaves the page as it is.
        app.key(Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!drawer->property("visible").toBool(), AppSession::patience);
        QVERIFY(app.settle());
        QCOMPARE(app.topRoute(), QStringLiteral("PatientDetailsBody"));
        leave();
    }

    void aPatientAnalysingSeesTheStatusPageOnTheirOwnRecord()
    {
        app.resize(400, 800);
        QVERIFY(app.signIn(analysing));
        QVERIFY(app.waitForTop(QStringLiteral("SearchRoute")));
        app.server().clearRequests();
        QVERIFY(openOwnRecord());
        QVERIFY(app.waitForShown(QStringLiteral("patientStatusPage")));
        QVERIFY(app.shownWithText(QStringLiteral("We Are Analyzing Your Data")));
        QVERIFY(!app.shown(QStringLiteral("patientTab_departments")));
        QVERIFY(app.shown(QStringLiteral("patientTab_disease")));
        app.shot(QStringLiteral("patient_details_patient_400_status"));
        // Hidden behind the status page, the diseases are not asked for.
        QCOMPARE(patientReads(), QStringList { QStringLiteral("/api/v1/patients/103/") });
        for (int width : { 700, 1200 }) {
            app.resize(width, 800);
            QVERIFY(app.settle());
            app.shot(QStringLiteral("patient_details_patient_%1_status").arg(width));
        }
        QCOMPARE(app.errorsShown(), QStringList());
        app.resize(400, 800);
        leave();
    }

    void aPatientWithoutAKitSeesTheKitPage()
    {
        app.resize(400, 800);
        QVERIFY(app.signIn(withoutAKit));
        QVERIFY(app.waitForTop(QStringLiteral("SearchRoute")));
        app.server().clearRequests();
        QVERIFY(openOwnRecord());
        QVERIFY(app.waitForShown(QStringLiteral("patientKitPage")));
        QVERIFY(app.shownWithText(QStringLiteral("Order Your Digiral Twin")));
        const QString ownRecord = QStringLiteral("/api/v1/patients/105/");
        QTRY_COMPARE(patientReads(), QStringList { ownRecord });
        app.shot(QStringLiteral("patient_details_patient_400_kit"));

        // Back from the activation form, the record is asked for again.
        QVERIFY(app.click(QStringLiteral("kitActivationLink")));
        QVERIFY(app.waitForTop(QStringLiteral("CreatePatientProfileRoute")));
        QVERIFY(app.settle());
        QTest::qWait(200); // the form's own read of the record
        app.server().clearRequests();
        app.innerRouter()->pop();
        QVERIFY(app.waitForRoute(QStringLiteral("PatientDetailsRoute")));
        QTRY_COMPARE(app.server().requestsTo(ownRecord).size(), 1);
        QVERIFY(app.waitForShown(QStringLiteral("patientKitPage")));
        leave();
    }

    // A disease row opens the disease; its gene page lists the patient's variants of it, a
    // divider under each but the last. A variant's "Show Details" shows its record as the
    // back end gave it, the other variant staying closed, and its variant id, "Varsome" and
    // "ClinVar" open their pages outside.
    void aDiseaseRowOpensTheDiseaseWithThePatientsVariants()
    {
        QVERIFY(openTheCliniciansPatient(1200));
        QVERIFY(app.click(QStringLiteral("patientTab_disease")));
        QVERIFY(app.waitForShown(QStringLiteral("diseaseRow_1")));
        app.server().clearRequests();
        // The world's Familial hypercholesterolemia: two variants of the patient's, LDLR and APOB.
        QVERIFY(app.clickText(QStringLiteral("Familial hypercholesterolemia")));
        QVERIFY(app.waitForShown(QStringLiteral("diseaseTabBar")));
        QVERIFY(app.settle());
        QVERIFY(app.clickText(QStringLiteral("Gene")));
        QVERIFY(app.waitForShown(QStringLiteral("diseaseGeneData")));
        QTRY_VERIFY(!app.shownOfType("DiseaseVariantRow").isEmpty());
        const QList<QQuickItem*> rows = app.shownOfType("DiseaseVariantRow");
        QStringList lasts;
        for (QQuickItem* row : rows) {
            lasts.append(row->property("last").toBool() ? QStringLiteral("last") : QString());
            // Its "Show Details" button is drawn at its full height.
            const QQuickItem* button
                = row->findChild<QQuickItem*>(QStringLiteral("variantDetailsButton"));
            QVERIFY(button);
            QCOMPARE(
                button->property("background").value<QQuickItem*>()->height(), button->height());
        }
        QCOMPARE(rows.size(), 2);
        QStringList expected(rows.size() - 1, QString());
        expected.append(QStringLiteral("last"));
        QCOMPARE(lasts, expected);
        app.shot(QStringLiteral("disease_details_clinician_1200_gene"));

        // The LDLR variant, as the world answered the disease's request.
        const QString diseasePath = QStringLiteral("/api/v1/mobile/patients/101/diseases/1/");
        QCOMPARE(app.server().requestsTo(diseasePath).size(), 1);
        const boost::json::value answer = boost::json::parse(
            app.worldAnswer(app.server().requestsTo(diseasePath).first()).body.toStdString());
        const boost::json::object* variant = nullptr;
        for (const boost::json::value& v : answer.as_object().at("variants").as_array())
            if (sample::textOf(v.as_object(), "gene") == u"LDLR")
                variant = &v.as_object();
        QVERIFY(variant);
        QQuickItem* row = nullptr;
        for (QQuickItem* r : rows)
            if (textOfItem(r->findChild<QQuickItem*>(QStringLiteral("variantHeader")))
                    .startsWith(u"LDLR("))
                row = r;
        QVERIFY(row);
        // The patient's G/A against the reference G/G: the G is the reference's (green), the
        // A is not (red).
        QCOMPARE(sample::textOf(*variant, "patient_genotype"), QStringLiteral("G/A"));
        QVERIFY(textOfItem(row->findChild<QQuickItem*>(QStringLiteral("variantHeader")))
                    .contains(QStringLiteral(
                        "<font color=\"#5BB15B\">G</font><font color=\"#EF4444\">A</font>")));
        QQuickItem* button = row->findChild<QQuickItem*>(QStringLiteral("variantDetailsButton"));
        QQuickItem* details = row->findChild<QQuickItem*>(QStringLiteral("variantDetails"));
        QVERIFY(!details->isVisible());
        QVERIFY(app.click(button));
        QTRY_VERIFY_WITH_TIMEOUT(details->isVisible(), AppSession::patience);
        QVERIFY(visibleIn(button,
            [](QQuickItem* item) { return item->property("text").toString() == u"Hide Details"; }));
        QCOMPARE(app.shownOfType("DiseaseVariantRow").size(), 2);
        int open = 0;
        for (QQuickItem* r : app.shownOfType("DiseaseVariantRow"))
            open += r->findChild<QQuickItem*>(QStringLiteral("variantDetails"))->isVisible();
        QCOMPARE(open, 1);
        const QString rsnumber = sample::textOf(*variant, "rsnumber");
        QCOMPARE(rsnumber, QStringLiteral("rs28942078"));
        QCOMPARE(sample::textOf(*variant, "clinical_review_status"),
            QStringLiteral("reviewed_by_expert_panel"));
        QCOMPARE(detailsParts(details),
            (QStringList { QStringLiteral("Clinical Significance: Pathogenic"),
                QStringLiteral("Review Status: Reviewed by Expert Panel"),
                QStringLiteral("Chromosome #: ") + sample::textOf(*variant, "chromosome"),
                QStringLiteral("Position: ")
                    + QString::number(variant->at("position").to_number<qint64>()),
                QStringLiteral("Variant Id: ") + rsnumber,
                QStringLiteral("Zygocity: ") + sample::textOf(*variant, "zygosity"),
                QStringLiteral("Variant Type: Missense"), QStringLiteral("Transcript: Nm_000527.5"),
                QStringLiteral("cDNA: ") + sample::textOf(*variant, "base_change"),
                QStringLiteral("Protein: ") + sample::textOf(*variant, "amino_acid_change"),
                QStringLiteral("Protein Impairment: High") }));
        QCOMPARE(sample::textOf(*variant, "zygosity"), QStringLiteral("Heterozygous"));
        QCOMPARE(sample::textOf(*variant, "base_change"), QStringLiteral("G>A"));
        QVERIFY(app.bringIntoView(details));
        app.shot(QStringLiteral("disease_details_clinician_1200_variant"));

        const OutsideSites& sites = appSettings().sites;
        QQuickItem* variantLink = details->findChild<QQuickItem*>(QStringLiteral("variantIdLink"));
        QVERIFY(app.bringIntoView(variantLink));
        QVERIFY(app.click(variantLink));
        QCOMPARE(nextLinkOpened(), QUrl(sites.ncbi + QStringLiteral("/snp/rs28942078/")));
        for (const auto& [label, page] :
            { std::pair { QStringLiteral("Varsome"),
                  sites.varsome + QStringLiteral("/variant/hg38/") + rsnumber },
                std::pair { QStringLiteral("ClinVar"),
                    sites.ncbi + QStringLiteral("/clinvar/variation/")
                        + sample::textOf(*variant, "clinvar_id") + u'/' } }) {
            QQuickItem* resource = visibleIn(details,
                [&](QQuickItem* item) { return item->property("text").toString() == label; });
            QVERIFY2(resource, qPrintable(label));
            QVERIFY(app.bringIntoView(resource));
            QVERIFY(app.click(resource));
            QCOMPARE(nextLinkOpened(), QUrl(page));
        }
        QCOMPARE(QUrl(sites.ncbi).host(), QStringLiteral("www.ncbi.nlm.nih.gov"));
        QVERIFY(app.bringIntoView(button));
        QVERIFY(app.click(button));
        QTRY_VERIFY_WITH_TIMEOUT(!details->isVisible(), AppSession::patience);
        QVERIFY(opened.isEmpty());

        QVERIFY(app.backTo(QStringLiteral("PatientDetailsBody")));
        QCOMPARE(app.errorsShown(), QStringList());
        leave();
    }

    // A drug row opens the drug. Its "Gene" tab is empty for a doctor: the patient's genes
    // for a drug show to staff who see every patient, and the doctor's page never asks for
    // them. Back, the drugs tab is as it was.
    void aDrugRowOpensTheDrugWithAnEmptyGeneTabForADoctor()
    {
        QVERIFY(openTheCliniciansPatient(1200));
        QVERIFY(app.click(QStringLiteral("patientTab_drugs")));
        QVERIFY(app.waitForShown(QStringLiteral("drugRow_1")));
        app.server().clearRequests();
        // The world's Clopidogrel: the patient's CYP2C19 poor metaboliser.
        QVERIFY(app.click(QStringLiteral("drugRow_1")));
        QVERIFY(app.waitForRoute(QStringLiteral("DrugDetailsRoute")));
        QVERIFY(app.settle());
        QVERIFY(app.clickText(QStringLiteral("Drug")));
        QVERIFY(app.waitForShown(QStringLiteral("drugHeaderName")));
        const boost::json::object& drug = *app.world().find("drugs", 1);
        QTRY_COMPARE_WITH_TIMEOUT(textOfItem(app.shown(QStringLiteral("drugHeaderName"))),
            QStringLiteral("%1 (%2)").arg(sample::textOf(drug, "name"),
                QString::fromUtf8(drug.at("brand_names").as_array().at(0).as_string().c_str())),
            AppSession::patience);

        QVERIFY(app.clickText(QStringLiteral("Gene")));
        QVERIFY(app.waitForShown(QStringLiteral("geneTab")));
        QVERIFY(app.settle());
        QCOMPARE(shownContent(app.shown(QStringLiteral("geneTab"))), QStringList());
        QVERIFY(!app.shown(QStringLiteral("drugHeaderName")));
        app.shot(QStringLiteral("drug_genes_Doctor_1200"));

        QVERIFY(app.backTo(QStringLiteral("PatientDetailsBody")));
        QVERIFY(app.waitForShown(QStringLiteral("drugRow_1")));
        QVERIFY(app.server()
                    .requestsTo(QStringLiteral("/api/v1/mobile/patients/101/drugs/1/"))
                    .isEmpty());
        QCOMPARE(app.errorsShown(), QStringList());
        leave();
    }

    // A department's drill-down shows the chosen disease; when its request fails, the error
    // dialog and then the error view, whose close button leads back to the tabs. Last: the
    // error it shows stays among the session's errors.
    void aClinicianOpensADepartmentsDrillDownAndMeetsItsError()
    {
        QVERIFY(openTheCliniciansPatient(1200));
        QVERIFY(app.waitForShown(QStringLiteral("departmentCard_1")));
        QVERIFY(
            app.click(named(QStringLiteral("departmentCard_1"), QStringLiteral("departmentAll"))));
        QVERIFY(app.waitForRoute(QStringLiteral("PatientDepartmentDetailsContainer")));
        QVERIFY(app.waitForShown(QStringLiteral("departmentDiseaseChooser")));
        QVERIFY(app.shown(QStringLiteral("departmentTitle")));
        QVERIFY(!app.shown(QStringLiteral("departmentDetailsError")));
        QVERIFY(app.backTo(QStringLiteral("PatientDetailsBody")));

        app.server().on("GET", QStringLiteral("/api/v1/patients/101/department-diseases/details/"),
            FixtureResponse::json(R"({"detail":"The results are being recomputed."})", 503));
        const qsizetype errorsBefore = app.errorsShown().size();
        QVERIFY(app.waitForShown(QStringLiteral("departmentCard_1")));
        QVERIFY(
            app.click(named(QStringLiteral("departmentCard_1"), QStringLiteral("departmentAll"))));
        QVERIFY(app.waitForRoute(QStringLiteral("PatientDepartmentDetailsContainer")));
        QTRY_COMPARE_WITH_TIMEOUT(app.errorsShown().size(), errorsBefore + 1, AppSession::patience);
        QVERIFY(app.waitForPopup("ZQVDialog"));
        app.key(Qt::Key_Return);
        // Gone, not only closing: until then its modal shade takes the taps.
        const auto dialogShows = [&] {
            for (QObject* dialog : app.window()->findChildren<QObject*>())
                if (isOfType(dialog, "ZQVDialog") && dialog->property("visible").toBool())
                    return true;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(!dialogShows(), AppSession::patience);
        QVERIFY(app.waitForShown(QStringLiteral("departmentDetailsError")));
        QVERIFY(app.shownWithText(QStringLiteral("Error")));
        QVERIFY(!app.shown(QStringLiteral("centeredLoader")));
        app.shot(QStringLiteral("patient_details_clinician_1200_drill_down_error"));
        QVERIFY(app.click(QStringLiteral("departmentDetailsClose")));
        QVERIFY(app.waitForTop(QStringLiteral("PatientDetailsBody")));
        leave();
    }
};

ZQV_APP_SESSION_MAIN(PatientDetailsClickThroughTest)

#include "patient_details_click_through_test.moc"
