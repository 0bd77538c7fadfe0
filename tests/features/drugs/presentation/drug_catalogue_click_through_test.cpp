// The drug catalogue in the real application: a patient opens it from the drawer, searches
// the sample catalogue, reads a drug beside the list on a wide window and on its own page
// on a phone, goes through the page's tabs and back to the catalogue with the search button.
// Then the catalogue's "Watchlists" button, a drug's "DailyMed" link and sections, its gene
// data with the outside links, the catalogue as a clinician, and a guest's drug found by the
// search with the gene tab's sign-in link. Every outside link is caught on its way to the
// browser and read.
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
class DrugLinksBrowser : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl& url) { opened << url; }
};

} // namespace

class DrugCatalogueClickThroughTest : public QObject {
    Q_OBJECT

    AppSession app;
    DrugLinksBrowser browser;

    /// Waits for the next link handed to the browser and gives it.
    QUrl nextLinkOpened()
    {
        if (!QTest::qWaitFor([this] { return !browser.opened.isEmpty(); }, AppSession::patience))
            return {};
        return browser.opened.takeFirst();
    }

    /// Taps a link by its text, which may end well before the link's line: the ink over it.
    bool tapLink(QQuickItem* link)
    {
        if (!app.bringIntoView(link))
            return false;
        for (QQuickItem* ink : app.shownOfType("ZqvInk"))
            if (ink->parentItem() == link)
                return app.click(ink);
        return app.click(link);
    }

    /// The shown item whose text is `text`, brought into view.
    QQuickItem* textInView(const QString& text)
    {
        if (!app.waitForText(text))
            return nullptr;
        QQuickItem* item = app.shownWithText(text);
        return app.bringIntoView(item) ? app.shownWithText(text) : nullptr;
    }

    const boost::json::object& drugNamed(const QString& name)
    {
        for (const boost::json::value& drug : app.world().list("drugs"))
            if (sample::textOf(drug.as_object(), "name") == name)
                return drug.as_object();
        qFatal("the world has no drug %s", qPrintable(name));
    }

    /// Searches the catalogue for `term` and opens the drug named `name` on its own page (a
    /// phone width).
    bool openFromTheCatalogue(const QString& term, const QString& name)
    {
        if (!app.typeInto(QStringLiteral("drugsSearchField"), term))
            return false;
        app.key(Qt::Key_Return);
        return app.clickText(name) && app.waitForRoute(QStringLiteral("DrugDetailsRoute"));
    }

    /// On a drug's "Drug" tab: "DailyMed" hands the drug label search for the drug's name to
    /// the browser, and a section's title opens and closes its text.
    void theDrugTabsLinksAndSections(const boost::json::object& drug)
    {
        QVERIFY(app.clickText(QStringLiteral("Drug")));
        QVERIFY(app.waitForShown(QStringLiteral("drugCard")));
        QVERIFY(tapLink(app.shown(QStringLiteral("dailyMedLink"))));
        const QUrl dailyMed = nextLinkOpened();
        QCOMPARE(dailyMed.path(), QStringLiteral("/dailymed/search.cfm"));
        QCOMPARE(
            QUrlQuery(dailyMed).queryItemValue(QStringLiteral("labeltype")), QStringLiteral("all"));
        QCOMPARE(QUrlQuery(dailyMed).queryItemValue(QStringLiteral("query")),
            sample::textOf(drug, "name"));

        const QString indications = sample::textOf(drug, "indications_and_usage");
        QVERIFY(!app.shownWithText(indications));
        QQuickItem* title = textInView(QStringLiteral("Indications and Usage"));
        QVERIFY(app.click(title));
        QTRY_VERIFY_WITH_TIMEOUT(sectionBodyShows(indications), AppSession::patience);
        app.shot(QStringLiteral("drug_section_open"));
        QVERIFY(app.click(textInView(QStringLiteral("Indications and Usage"))));
        QTRY_VERIFY_WITH_TIMEOUT(!sectionBodyShows(indications), AppSession::patience);
    }

    /// Whether a shown section body holds `text`.
    bool sectionBodyShows(const QString& text) const
    {
        bool shown = false;
        walkItems(app.window()->contentItem(), [&](QQuickItem* item) {
            shown = shown
                || (item->objectName() == u"sectionBody" && item->isVisible()
                    && item->property("plainText").toString() == text);
        });
        return shown;
    }

    QQuickItem* firstTile() const { return app.shown(QStringLiteral("drugsListTile")); }

private Q_SLOTS:
    void initTestCase()
    {
        ZQV_START_APP(app);
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    void aPatientSearchesAndReadsDrugs()
    {
        app.resize(1200, 800);
        QVERIFY(app.signIn(QStringLiteral("Patient")));
        QVERIFY(app.chooseInDrawer(QStringLiteral("drawer.drugs")));
        QVERIFY(app.waitForTop(QStringLiteral("DrugListRoute")));
        QVERIFY(app.waitForShown(QStringLiteral("scannerPreview")));
        QVERIFY(app.shown(QStringLiteral("watchlistsButton")));
        app.shot(QStringLiteral("drugs_click_1200_preview"));

        QVERIFY(app.typeInto(QStringLiteral("drugsSearchField"), QStringLiteral("statin")));
        app.key(Qt::Key_Return);
        QVERIFY(app.waitForShown(QStringLiteral("drugsListTile")));
        const QString name = textOfItem(app.shown(QStringLiteral("drugName")));
        QVERIFY(app.click(firstTile()));
        QVERIFY(app.waitForShown(QStringLiteral("drugHeaderName")));
        QVERIFY(textOfItem(app.shown(QStringLiteral("drugHeaderName"))).startsWith(name));
        QCOMPARE(app.topRoute(), QStringLiteral("DrugListRoute"));
        app.shot(QStringLiteral("drugs_click_1200_pane"));

        app.resize(700, 800);
        QVERIFY(app.settle());
        QVERIFY(app.shown(QStringLiteral("drugDetailPane")));
        app.shot(QStringLiteral("drugs_click_700_pane"));

        // On a phone the list stands alone and a row opens the drug's page.
        app.resize(400, 800);
        QVERIFY(app.waitForGone(QStringLiteral("drugDetailPane")));
        QVERIFY(app.click(firstTile()));
        QVERIFY(app.waitForRoute(QStringLiteral("DrugDetailsRoute")));
        QVERIFY(app.waitForShown(QStringLiteral("productTab")));
        app.shot(QStringLiteral("drugs_click_400_details_product"));

        QVERIFY(app.clickText(QStringLiteral("Drug")));
        QVERIFY(app.waitForShown(QStringLiteral("drugCard")));
        QVERIFY(textOfItem(app.shown(QStringLiteral("drugHeaderName"))).startsWith(name));
        app.shot(QStringLiteral("drugs_click_400_details_drug"));
        app.resize(700, 800);
        QVERIFY(app.settle());
        app.shot(QStringLiteral("drugs_click_700_details_drug"));
        app.resize(1200, 800);
        QVERIFY(app.settle());
        app.shot(QStringLiteral("drugs_click_1200_details_drug"));

        QVERIFY(app.clickText(QStringLiteral("Gene")));
        QVERIFY(app.waitForShown(QStringLiteral("geneTab")));
        QVERIFY(!app.shown(QStringLiteral("drugCard")));

        // The search button goes back to the catalogue, which kept its term and rows.
        QVERIFY(app.click(QStringLiteral("drugSearchButton")));
        QVERIFY(app.waitForTop(QStringLiteral("DrugListRoute")));
        QVERIFY(app.waitForShown(QStringLiteral("drugsListTile")));
        QCOMPARE(
            textOfItem(app.shown(QStringLiteral("drugsSearchField"))), QStringLiteral("statin"));
        QCOMPARE(app.errorsShown(), QStringList());
        QVERIFY(app.signOut());
    }

    // A patient's catalogue: its "Watchlists" button lists her watchlists; a drug of her
    // results has its links and sections on the "Drug" tab and her gene data on the "Gene"
    // tab: the phenotype's details, the CPIC guideline and FDA links, and the gene
    // interaction link to the interaction check.
    void aPatientFollowsADrugsLinksAndGeneData()
    {
        app.resize(400, 800);
        QVERIFY(app.signIn(QStringLiteral("Patient")));
        QVERIFY(app.chooseInDrawer(QStringLiteral("drawer.drugs")));
        QVERIFY(app.waitForTop(QStringLiteral("DrugListRoute")));
        QVERIFY(app.click(QStringLiteral("watchlistsButton")));
        QVERIFY(app.waitForRoute(QStringLiteral("WatchlistRoute")));
        for (const boost::json::value& list :
            app.world().find("patients", 101)->at("watchlists").as_array())
            QVERIFY(app.waitForText(sample::textOf(list.as_object(), "name")));
        app.shot(QStringLiteral("drugs_watchlists_button"));
        // The watchlists page keeps its drawer over the catalogue.
        QVERIFY(app.chooseInDrawer(QStringLiteral("drawer.drugs")));
        QVERIFY(app.waitForTop(QStringLiteral("DrugListRoute")));

        // Simvastatin: in the patient's results, with an SLCO1B1 phenotype and its annotation.
        const boost::json::object& drug = drugNamed(QStringLiteral("Simvastatin"));
        QVERIFY(openFromTheCatalogue(QStringLiteral("simva"), sample::textOf(drug, "name")));
        theDrugTabsLinksAndSections(drug);

        QVERIFY(app.clickText(QStringLiteral("Gene")));
        QVERIFY(app.waitForShown(QStringLiteral("drugGenesView")));
        QVERIFY(app.waitForText(QStringLiteral("Gene Info")));
        const boost::json::object* result = nullptr;
        for (const boost::json::value& own :
            app.world().find("patients", 101)->at("drugs").as_array())
            if (sample::idOf(own.as_object(), "drug") == sample::idOf(drug))
                result = &own.as_object();
        QVERIFY(result);
        QCOMPARE(textOfItem(app.shown(QStringLiteral("clinicalRecommendationFlag"))),
            sample::textOf(*result, "flag"));
        const boost::json::object& phenotype = result->at("phenotypes").at(0).as_object();
        const QString annotation = QString::fromUtf8(
            phenotype.at("alleles").at(0).at("annotations").at(0).at("text").as_string().c_str());
        QVERIFY(!app.shownWithText(annotation));
        QQuickItem* detailsButton = app.shown(QStringLiteral("phenotypeDetailsButton"));
        QVERIFY(app.bringIntoView(detailsButton));
        // It is drawn at its full height, not as a thin bar in the middle of its place.
        QCOMPARE(detailsButton->property("background").value<QQuickItem*>()->height(),
            detailsButton->height());
        QVERIFY(app.click(detailsButton));
        QVERIFY(app.waitForText(annotation));
        QVERIFY(app.waitForText(QStringLiteral("Hide Details")));
        app.shot(QStringLiteral("drugs_gene_details"));
        QVERIFY(app.click(QStringLiteral("phenotypeDetailsButton")));
        QTRY_VERIFY_WITH_TIMEOUT(!app.shownWithText(annotation), AppSession::patience);

        QVERIFY(app.bringIntoView(app.shown(QStringLiteral("cpicGuidelineLink"))));
        QVERIFY(app.click(QStringLiteral("cpicGuidelineLink")));
        QCOMPARE(nextLinkOpened(), QUrl(sample::textOf(drug, "cpic_guideline_link")));
        QQuickItem* fda = textInView(QStringLiteral("FDA Table of Pharmacogenetic Associations"));
        QVERIFY(app.click(fda));
        QCOMPARE(nextLinkOpened().path(),
            QStringLiteral(
                "/medical-devices/precision-medicine/table-pharmacogenetic-associations"));

        QVERIFY(app.bringIntoView(app.shown(QStringLiteral("drugGeneInteractionLink"))));
        QVERIFY(app.click(QStringLiteral("drugGeneInteractionLink")));
        QVERIFY(app.waitForRoute(QStringLiteral("DdiRoute")));
        QVERIFY(app.waitForText(sample::textOf(drug, "name")));
        QVERIFY(browser.opened.isEmpty());
        QCOMPARE(app.errorsShown(), QStringList());
        QVERIFY(app.signOut());
    }

    // A clinician's catalogue at a desktop width: no "Watchlists" button, a drug beside the
    // list, and on the drug's page the links and sections; the "Gene" tab has no patient.
    void aClinicianReadsTheCatalogue()
    {
        app.resize(1200, 800);
        QVERIFY(app.signIn(QStringLiteral("Doctor")));
        QVERIFY(app.chooseInDrawer(QStringLiteral("drawer.drugs")));
        QVERIFY(app.waitForTop(QStringLiteral("DrugListRoute")));
        QVERIFY(app.waitForShown(QStringLiteral("scannerPreview")));
        QVERIFY(!app.shown(QStringLiteral("watchlistsButton")));
        const boost::json::object& drug = drugNamed(QStringLiteral("Warfarin"));
        QVERIFY(app.typeInto(QStringLiteral("drugsSearchField"), QStringLiteral("coumadin")));
        app.key(Qt::Key_Return);
        // Found by a brand name.
        QVERIFY(app.clickText(sample::textOf(drug, "name")));
        QVERIFY(app.waitForShown(QStringLiteral("drugDetailPane")));
        QTRY_VERIFY_WITH_TIMEOUT(textOfItem(app.shown(QStringLiteral("drugHeaderName")))
                                     .startsWith(sample::textOf(drug, "name")),
            AppSession::patience);
        QCOMPARE(app.topRoute(), QStringLiteral("DrugListRoute"));
        app.shot(QStringLiteral("drugs_clinician_1200"));
        QVERIFY(tapLink(app.shown(QStringLiteral("dailyMedLink"))));
        QCOMPARE(QUrlQuery(nextLinkOpened()).queryItemValue(QStringLiteral("query")),
            sample::textOf(drug, "name"));

        app.resize(400, 800);
        QVERIFY(app.waitForGone(QStringLiteral("drugDetailPane")));
        QVERIFY(app.clickText(sample::textOf(drug, "name")));
        QVERIFY(app.waitForRoute(QStringLiteral("DrugDetailsRoute")));
        theDrugTabsLinksAndSections(drug);
        QVERIFY(app.clickText(QStringLiteral("Gene")));
        QVERIFY(app.waitForShown(QStringLiteral("geneDataPatientsOnly")));
        QCOMPARE(app.errorsShown(), QStringList());
        QVERIFY(app.signOut());
    }

    // A guest has no catalogue page (it is the signed-in users'): the drug comes from the
    // global search; its links work as for everybody, and its "Gene" tab asks to sign in,
    // with "Click here to login" leading to the sign-in page.
    void aGuestReadsADrugAndIsAskedToSignInForItsGenes()
    {
        app.resize(400, 800);
        QVERIFY(app.enterAs(QStringLiteral("Guest")));
        const boost::json::object& drug = drugNamed(QStringLiteral("Clopidogrel"));
        QVERIFY(app.typeInto(QStringLiteral("globalSearchField"), QStringLiteral("clop")));
        app.key(Qt::Key_Return);
        QVERIFY(app.clickText(sample::textOf(drug, "name")));
        QVERIFY(app.waitForRoute(QStringLiteral("DrugDetailsRoute")));
        theDrugTabsLinksAndSections(drug);
        QVERIFY(app.clickText(QStringLiteral("Gene")));
        QVERIFY(app.waitForShown(QStringLiteral("signInLink")));
        app.shot(QStringLiteral("drugs_guest_gene"));
        QVERIFY(app.click(QStringLiteral("signInLink")));
        QVERIFY(app.waitForTop(QStringLiteral("SignInRoute")));
        QVERIFY(browser.opened.isEmpty());
        QCOMPARE(app.errorsShown(), QStringList());
    }
};

ZQV_APP_SESSION_MAIN(DrugCatalogueClickThroughTest)

#include "drug_catalogue_click_through_test.moc"
