// The global search as a user finds it in the real application: a clinician signs in and
// lands on it, searches "a" in each mode and opens a drug, a disease (and its gene tab) and
// a product; then
// the disease catalogue at a phone, a tablet and a desktop width.
#include "support/app_session.h"

#include <QTest>

using namespace zqv::test;

class SearchClickThroughTest : public QObject {
    Q_OBJECT

    AppSession app;

    /// Types the term into the search field and submits it.
    bool search(const QString& term)
    {
        if (!app.typeInto(QStringLiteral("globalSearchField"), term))
            return false;
        app.key(Qt::Key_Return);
        return true;
    }

    /// Gives the search field the focus again (the chips show only then) and picks a mode.
    bool chooseMode(const QString& label)
    {
        return app.click(QStringLiteral("globalSearchField"))
            && app.waitForShown(QStringLiteral("searchModeChips")) && app.clickText(label);
    }

private Q_SLOTS:
    void initTestCase() { ZQV_START_APP(app); }

    void searchInEachModeAndOpenWhatWasFound()
    {
        app.resize(400, 800);
        QVERIFY(app.signIn(QStringLiteral("Doctor")));
        QVERIFY(app.waitForTop(QStringLiteral("SearchRoute")));
        QVERIFY(app.waitForShown(QStringLiteral("scanPreviewButton")));
        app.shot(QStringLiteral("search_start_400"));

        QVERIFY(search(QStringLiteral("a")));
        QVERIFY(app.waitForShown(QStringLiteral("drugsListTile")));
        app.shot(QStringLiteral("search_drugs_400"));
        QVERIFY(app.click(QStringLiteral("drugsListTile")));
        QVERIFY(app.waitForRoute(QStringLiteral("DrugDetailsRoute")));
        QVERIFY(app.backTo(QStringLiteral("SearchRoute")));

        QVERIFY(chooseMode(QStringLiteral("Diseases")));
        QVERIFY(app.waitForShown(QStringLiteral("diseaseResultRow")));
        app.shot(QStringLiteral("search_diseases_400"));
        QVERIFY(app.click(QStringLiteral("diseaseResultRow")));
        QVERIFY(app.waitForTop(QStringLiteral("DiseaseDetailsRoute")));
        QVERIFY(app.waitForShown(QStringLiteral("diseaseName")));
        app.shot(QStringLiteral("search_disease_details_400"));
        // A clinician who came without a patient has no variants to see.
        QVERIFY(app.clickText(QStringLiteral("Gene")));
        QVERIFY(app.waitForShown(QStringLiteral("geneDataPatientsOnly")));
        QVERIFY(app.backTo(QStringLiteral("SearchRoute")));

        QVERIFY(chooseMode(QStringLiteral("Products")));
        QVERIFY(app.waitForShown(QStringLiteral("productResultRow")));
        app.shot(QStringLiteral("search_products_400"));
        // The first row: a product of a catalogue drug opens in the drug's product tab, one
        // of no drug as a product known only at vendors.
        const auto first = app.backend().drugs().productRows(QStringLiteral("a")).first();
        QVERIFY(app.click(QStringLiteral("productResultRow")));
        QVERIFY(app.waitForRoute(first.drugId ? QStringLiteral("DrugProductDetailsMobileRoute")
                                              : QStringLiteral("DrugProductExternalMobileRoute")));
        QVERIFY(app.backTo(QStringLiteral("SearchRoute")));
        QCOMPARE(app.errorsShown(), QStringList());
    }

    // The catalogue from the drawer: alone with its details as a page on a phone, beside
    // them from a tablet's width.
    void theCatalogueAtThreeWidths_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("400") << 400;
        QTest::newRow("700") << 700;
        QTest::newRow("1200") << 1200;
    }
    void theCatalogueAtThreeWidths()
    {
        QFETCH(int, width);
        app.resize(width, 800);
        QVERIFY(app.chooseInDrawer(QStringLiteral("drawer.disease")));
        QVERIFY(app.waitForTop(QStringLiteral("DiseaseListRoute")));
        QVERIFY(app.waitForShown(QStringLiteral("diseaseRow")));
        const bool phone = width < 470;
        if (!phone)
            QVERIFY(app.waitForShown(QStringLiteral("diseaseName")));
        app.shot(QStringLiteral("catalogue_%1").arg(width));
        QVERIFY(app.click(QStringLiteral("diseaseRow")));
        if (phone) {
            QVERIFY(app.waitForTop(QStringLiteral("DiseaseDetailsRoute")));
            QVERIFY(app.waitForShown(QStringLiteral("diseaseName")));
            app.shot(QStringLiteral("catalogue_details_%1").arg(width));
            QVERIFY(app.click(QStringLiteral("leadingButton")));
            QVERIFY(app.waitForTop(QStringLiteral("DiseaseListRoute")));
        } else {
            QVERIFY(app.settle());
            QCOMPARE(app.topRoute(), QStringLiteral("DiseaseListRoute"));
        }
        QCOMPARE(app.errorsShown(), QStringList());
    }
};

ZQV_APP_SESSION_MAIN(SearchClickThroughTest)

#include "search_click_through_test.moc"
