// The drug catalogue in the real application: a patient opens it from the drawer, searches
// the sample catalogue, reads a drug beside the list on a wide window and on its own page
// on a phone, goes through the page's tabs and back to the catalogue with the search button.
#include "support/app_session.h"

#include <QTest>

using namespace zqv::test;

class DrugCatalogueClickThroughTest : public QObject {
    Q_OBJECT

    AppSession app;

    QQuickItem* firstTile() const { return app.shown(QStringLiteral("drugsListTile")); }

private Q_SLOTS:
    void initTestCase() { ZQV_START_APP(app); }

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
        const QString name = app.shown(QStringLiteral("drugName"))->property("text").toString();
        QVERIFY(app.click(firstTile()));
        QVERIFY(app.waitForShown(QStringLiteral("drugHeaderName")));
        QVERIFY(app.shown(QStringLiteral("drugHeaderName"))
                    ->property("text")
                    .toString()
                    .startsWith(name));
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
        QVERIFY(app.shown(QStringLiteral("drugHeaderName"))
                    ->property("text")
                    .toString()
                    .startsWith(name));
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
        QCOMPARE(app.shown(QStringLiteral("drugsSearchField"))->property("text").toString(),
            QStringLiteral("statin"));
        QCOMPARE(app.errorsShown(), QStringList());
        QVERIFY(app.signOut());
    }
};

ZQV_APP_SESSION_MAIN(DrugCatalogueClickThroughTest)

#include "drug_catalogue_click_through_test.moc"
