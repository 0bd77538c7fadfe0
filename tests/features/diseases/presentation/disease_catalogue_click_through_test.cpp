// The disease catalogue in the real application, for a patient and a clinician from the
// drawer: the catalogue's search field, a disease's page with its "Disease" and "Gene" tabs,
// "More on MedGen", and a variant's "Show Details" with its outside links (a patient's own
// variants); a guest's disease from the global search and its sign-in link. Every outside
// link is caught on its way to the browser and read.
#include "support/app_session.h"
#include "support/screen_driver.h"
#include "support/shell_items.h"

#include <QDesktopServices>
#include <QTest>
#include <QUrlQuery>

using namespace zqv;
using namespace zqv::test;

namespace {

/// Catches what the application hands to the browser.
class DiseaseLinksBrowser : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl& url) { opened << url; }
};

const QString diseasesPath = QStringLiteral("/api/v1/mobile/diseases/");

} // namespace

class DiseaseCatalogueClickThroughTest : public QObject {
    Q_OBJECT

    AppSession app;
    DiseaseLinksBrowser browser;

    /// Waits for the next link handed to the browser and gives it.
    QUrl nextLinkOpened()
    {
        if (!QTest::qWaitFor([this] { return !browser.opened.isEmpty(); }, AppSession::patience))
            return {};
        return browser.opened.takeFirst();
    }

    /// The rows of the world's answer to the catalogue's last request searched with `term`.
    boost::json::array worldRowsFor(const QString& term)
    {
        for (qsizetype i = app.server().requests().size() - 1; i >= 0; --i) {
            const RecordedRequest& request = app.server().requests().at(i);
            if (request.path == diseasesPath
                && QUrlQuery(QString::fromUtf8(request.rawQuery))
                        .queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded)
                    == term)
                return boost::json::parse(app.worldAnswer(request).body.toStdString())
                    .at("results")
                    .as_array();
        }
        qWarning("the catalogue was not searched for %s", qPrintable(term));
        return {};
    }

    /// The names on the catalogue's shown rows, top to bottom.
    QStringList rowNames() const
    {
        QList<QQuickItem*> rows = app.shownOfType("SimpleListTile");
        QStringList names;
        for (QQuickItem* row : rows) {
            if (row->objectName() != u"diseaseRow")
                continue;
            walkItems(row, [&](QQuickItem* item) {
                if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty())
                    names << item->property("text").toString();
            });
        }
        return names;
    }

    /// Searches the catalogue for `term` with Enter and checks that its rows are the world's
    /// answer to that search, in its order.
    void searchTheCatalogue(const QString& term)
    {
        QVERIFY(app.typeInto(QStringLiteral("diseaseSearch"), term));
        app.key(Qt::Key_Return);
        QStringList expected;
        QTRY_VERIFY_WITH_TIMEOUT(!worldRowsFor(term).empty(), AppSession::patience);
        for (const boost::json::value& row : worldRowsFor(term))
            expected << QString::fromUtf8(row.at("name").as_string().c_str());
        QTRY_COMPARE_WITH_TIMEOUT(rowNames(), expected, AppSession::patience);
    }

    /// The disease of the world whose name is `name`.
    const boost::json::object& diseaseNamed(const QString& name)
    {
        for (const boost::json::value& disease : app.world().list("diseases"))
            if (sample::textOf(disease.as_object(), "name") == name)
                return disease.as_object();
        qFatal("the world has no disease %s", qPrintable(name));
    }

    /// On a disease's page: "More on MedGen" hands the MedGen search for the disease's MedGen
    /// id to the browser.
    void moreOnMedGenOpens(const boost::json::object& disease)
    {
        QVERIFY(app.waitForShown(QStringLiteral("diseaseName")));
        QCOMPARE(
            textOfItem(app.shown(QStringLiteral("diseaseName"))), sample::textOf(disease, "name"));
        QVERIFY(app.click(QStringLiteral("medgenLink")));
        const QUrl medgen = nextLinkOpened();
        QCOMPARE(medgen.path(), QStringLiteral("/medgen/"));
        QCOMPARE(QUrlQuery(medgen).queryItemValue(QStringLiteral("term")),
            sample::textOf(disease, "medgen_id"));
    }

    /// Taps the shown item whose text is `text`, brought into view first.
    bool tapInView(const QString& text)
    {
        return app.waitForText(text) && app.bringIntoView(app.shownWithText(text))
            && app.click(app.shownWithText(text));
    }

private Q_SLOTS:
    void initTestCase()
    {
        ZQV_START_APP(app);
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    // A patient searches the catalogue, opens a disease of her own results, follows "More on
    // MedGen", reads her variant's details and its three outside links, and comes back to the
    // "Disease" tab.
    void aPatientSearchesTheCatalogueAndReadsHerVariant()
    {
        app.resize(400, 800);
        QVERIFY(app.enterAs(QStringLiteral("Patient")));
        QVERIFY(app.chooseInDrawer(QStringLiteral("drawer.disease")));
        QVERIFY(app.waitForTop(QStringLiteral("DiseaseListRoute")));
        searchTheCatalogue(QStringLiteral("syndrome"));
        app.shot(QStringLiteral("disease_catalogue_patient_search"));

        // Long QT syndrome: the patient's KCNQ1 variant.
        const boost::json::object& disease = diseaseNamed(QStringLiteral("Long QT syndrome"));
        QVERIFY(app.clickText(sample::textOf(disease, "name")));
        QVERIFY(app.waitForTop(QStringLiteral("DiseaseDetailsRoute")));
        moreOnMedGenOpens(disease);

        QVERIFY(app.clickText(QStringLiteral("Gene")));
        QVERIFY(app.waitForShown(QStringLiteral("variantDetailsButton")));
        QVERIFY(!app.shown(QStringLiteral("variantDetails")));
        QVERIFY(app.click(QStringLiteral("variantDetailsButton")));
        QVERIFY(app.waitForShown(QStringLiteral("variantDetails")));
        app.shot(QStringLiteral("disease_catalogue_patient_variant"));
        const boost::json::object* variant = nullptr;
        for (const boost::json::value& v :
            app.world().find("patients", 101)->at("variants").as_array())
            if (sample::idOf(v.as_object(), "disease") == sample::idOf(disease))
                variant = &v.as_object();
        QVERIFY(variant);
        const QString rsnumber = sample::textOf(*variant, "rsnumber");
        QCOMPARE(textOfItem(app.shown(QStringLiteral("variantIdLink"))), rsnumber);
        QVERIFY(app.bringIntoView(app.shown(QStringLiteral("variantIdLink"))));
        QVERIFY(app.click(QStringLiteral("variantIdLink")));
        QCOMPARE(nextLinkOpened().path(), QStringLiteral("/snp/%1/").arg(rsnumber));
        QVERIFY(tapInView(QStringLiteral("Varsome")));
        QCOMPARE(nextLinkOpened().path(), QStringLiteral("/variant/hg38/%1").arg(rsnumber));
        QVERIFY(tapInView(QStringLiteral("ClinVar")));
        QCOMPARE(nextLinkOpened().path(),
            QStringLiteral("/clinvar/variation/%1/").arg(sample::textOf(*variant, "clinvar_id")));
        QVERIFY(app.bringIntoView(app.shown(QStringLiteral("variantDetailsButton"))));
        QVERIFY(app.click(QStringLiteral("variantDetailsButton")));
        QVERIFY(app.waitForGone(QStringLiteral("variantDetails")));

        // Back to the first tab, which shows the disease again.
        QVERIFY(app.clickText(QStringLiteral("Disease")));
        QVERIFY(app.waitForShown(QStringLiteral("diseaseName")));
        QVERIFY(app.click(QStringLiteral("leadingButton")));
        QVERIFY(app.waitForTop(QStringLiteral("DiseaseListRoute")));
        QCOMPARE(
            textOfItem(app.shown(QStringLiteral("diseaseSearch"))), QStringLiteral("syndrome"));
        QVERIFY(browser.opened.isEmpty());
        QCOMPARE(app.errorsShown(), QStringList());
        QVERIFY(app.signOut());
    }

    // A clinician's catalogue at a desktop width: searched, a disease beside the list with
    // "More on MedGen"; the "Gene" tab has no patient to show, the "Disease" tab comes back.
    void aClinicianSearchesTheCatalogueBesideTheDetails()
    {
        app.resize(1200, 800);
        QVERIFY(app.enterAs(QStringLiteral("Doctor")));
        QVERIFY(app.chooseInDrawer(QStringLiteral("drawer.disease")));
        QVERIFY(app.waitForTop(QStringLiteral("DiseaseListRoute")));
        searchTheCatalogue(QStringLiteral("cardio"));
        const boost::json::object& disease
            = diseaseNamed(QStringLiteral("Hypertrophic cardiomyopathy"));
        QVERIFY(app.clickText(sample::textOf(disease, "name")));
        QTRY_COMPARE_WITH_TIMEOUT(textOfItem(app.shown(QStringLiteral("diseaseName"))),
            sample::textOf(disease, "name"), AppSession::patience);
        QCOMPARE(app.topRoute(), QStringLiteral("DiseaseListRoute"));
        moreOnMedGenOpens(disease);
        app.shot(QStringLiteral("disease_catalogue_clinician_1200"));
        QVERIFY(app.clickText(QStringLiteral("Gene")));
        QVERIFY(app.waitForShown(QStringLiteral("geneDataPatientsOnly")));
        QVERIFY(app.clickText(QStringLiteral("Disease")));
        QTRY_COMPARE_WITH_TIMEOUT(textOfItem(app.shown(QStringLiteral("diseaseName"))),
            sample::textOf(disease, "name"), AppSession::patience);
        QVERIFY(browser.opened.isEmpty());
        QCOMPARE(app.errorsShown(), QStringList());
    }

    // A guest has no catalogue page (it is the signed-in users'): a disease comes from the
    // global search, with "More on MedGen"; its "Gene" tab asks to sign in, and "Click here
    // to login" opens the sign-in page.
    void aGuestIsAskedToSignInOnADiseasesGeneTab()
    {
        app.resize(400, 800);
        QVERIFY(app.enterAs(QStringLiteral("Guest")));
        QVERIFY(app.click(QStringLiteral("globalSearchField")));
        QVERIFY(app.waitForShown(QStringLiteral("searchModeChips")));
        QVERIFY(app.clickText(QStringLiteral("Diseases")));
        QVERIFY(app.typeInto(QStringLiteral("globalSearchField"), QStringLiteral("huntington")));
        app.key(Qt::Key_Return);
        const boost::json::object& disease = diseaseNamed(QStringLiteral("Huntington disease"));
        QVERIFY(app.clickText(sample::textOf(disease, "name")));
        QVERIFY(app.waitForTop(QStringLiteral("DiseaseDetailsRoute")));
        moreOnMedGenOpens(disease);
        QVERIFY(app.clickText(QStringLiteral("Gene")));
        QVERIFY(app.waitForShown(QStringLiteral("signInLink")));
        app.shot(QStringLiteral("disease_guest_gene"));
        QVERIFY(app.click(QStringLiteral("signInLink")));
        QVERIFY(app.waitForTop(QStringLiteral("SignInRoute")));
        QVERIFY(browser.opened.isEmpty());
        QCOMPARE(app.errorsShown(), QStringList());
    }
};

ZQV_APP_SESSION_MAIN(DiseaseCatalogueClickThroughTest)

#include "disease_catalogue_click_through_test.moc"
