// A scan in the real application: a clinician on the search page opens the scanner with the
// large scan button, shows it a product's barcode, and lands on the page that the lookup
// chooses for the code (the product under its drug, a product known only at vendors, or the
// not-found page); the bar's back button returns to the search page.
#include "shared/screens/barcode_scan_session.h"
#include "support/app_session.h"
#include "support/barcode_images.h"

#include <QTest>

using namespace zqv;
using namespace zqv::test;

class BarcodeScanClickThroughTest : public QObject {
    Q_OBJECT

    AppSession app;

    /// The open scanner's session, or null.
    BarcodeScanSession* scanSession() const
    {
        QQuickItem* screen = app.shown(QStringLiteral("scanBarcodeScreen"));
        return screen
            ? qobject_cast<BarcodeScanSession*>(screen->property("session").value<QObject*>())
            : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        ZQV_START_APP(app);
        app.resize(400, 800);
        QVERIFY(app.signIn(QStringLiteral("Doctor")));
        QVERIFY(app.waitForTop(QStringLiteral("SearchRoute")));
    }

    void aScannedCodeOpensItsPage_data()
    {
        const auto codes = app.backend().drugs().sampleBarcodes();
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("route");
        QTest::newRow("catalogue product")
            << codes.catalogueProduct << QStringLiteral("DrugProductDetailsMobileRoute");
        QTest::newRow("vendor product of a drug")
            << codes.vendorProductWithDrug << QStringLiteral("DrugProductDetailsMobileRoute");
        QTest::newRow("vendor product of no drug")
            << codes.vendorProductWithoutDrug << QStringLiteral("DrugProductExternalMobileRoute");
        QTest::newRow("known nowhere")
            << codes.unknown << QStringLiteral("DrugProductNotFoundMobileRoute");
    }
    void aScannedCodeOpensItsPage()
    {
        QFETCH(QString, code);
        QFETCH(QString, route);
        QVERIFY(app.click(QStringLiteral("scanPreviewButton")));
        QVERIFY(app.waitForShown(QStringLiteral("scanBarcodeScreen")));
        BarcodeScanSession* session = scanSession();
        QVERIFY(session);
        QVERIFY(session->submitImage(barcodeImage(BarcodeKind::upcA, code)));
        QVERIFY(app.waitForGone(QStringLiteral("scanBarcodeScreen")));
        QVERIFY(app.waitForTop(route));
        app.shot(QStringLiteral("scan_%1").arg(route));
        QVERIFY(app.backTo(QStringLiteral("SearchRoute")));
        QCOMPARE(app.errorsShown(), QStringList());
    }
};

ZQV_APP_SESSION_MAIN(BarcodeScanClickThroughTest)

#include "barcode_scan_click_through_test.moc"
