// A scan in the real application: a clinician on the search page opens the scanner with the
// large scan button, shows it a product's barcode, and lands on the page that the lookup
// chooses for the code (the product under its drug, a product known only at vendors, or the
// not-found page); the bar's back button returns to the search page. The bars' scan buttons
// of the search page, the catalogue and a drug's page, the catalogue's large button, the
// not-found page's "OK", and the scan history of the large button's "SCAN HISTORY" (the
// signed-in user's scans, each opening its page again; a guest's invitation to sign in).
#include "features/auth/applications/blocs/auth/auth_bloc.h"
#include "router/stack_router.h"
#include "shared/screens/barcode_scan_session.h"
#include "support/app_session.h"
#include "support/barcode_images.h"
#include "support/screen_driver.h"
#include "support/shell_items.h"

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

    /// Opens the scanner with the shown item `button`, shows it the barcode of `code` and
    /// waits until the scanner has gone and the lookup of the code has reached the back end.
    bool scanWith(const QString& button, const QString& code)
    {
        const qsizetype lookups = lookupsOf(code);
        if (!app.click(button) || !app.waitForShown(QStringLiteral("scanBarcodeScreen")))
            return false;
        BarcodeScanSession* session = scanSession();
        if (!session || !session->submitImage(barcodeImage(BarcodeKind::upcA, code)))
            return false;
        return app.waitForGone(QStringLiteral("scanBarcodeScreen"))
            && QTest::qWaitFor(
                [&] { return lookupsOf(code) == lookups + 1; }, AppSession::patience);
    }
    qsizetype lookupsOf(const QString& code) const
    {
        return app.server()
            .requestsTo(QStringLiteral("/api/v1/mobile/drugs/byupc/%1/").arg(code))
            .size();
    }

    /// The texts of the scan history's rows, top to bottom, once it has loaded.
    QStringList historyRows()
    {
        QStringList rows;
        for (QQuickItem* row : app.shownOfType("ProductScanHistoryTile")) {
            QString text;
            walkItems(row, [&](QQuickItem* item) {
                if (text.isEmpty() && item->inherits("QQuickText"))
                    text = item->property("text").toString();
            });
            rows << text;
        }
        return rows;
    }

    /// What the history's rows say of the signed-in account's scans in the world, newest
    /// first: the product's name (or "Product not found") and the code.
    QStringList worldHistoryOf(const QString& email)
    {
        const qint64 account = sample::idOf(*app.world().accountByEmail(email));
        QStringList rows;
        const auto& scans = app.world().list("scans");
        for (auto scan = scans.rbegin(); scan != scans.rend(); ++scan) {
            if (sample::idOf(scan->as_object(), "account") != account)
                continue;
            const QString upc = sample::textOf(scan->as_object(), "upc");
            const auto* product = app.world().productByUpc(upc);
            rows << (product ? sample::textOf(*product, "name")
                             : QStringLiteral("Product not found"))
                    + QStringLiteral(" - \"") + upc + u'"';
        }
        return rows;
    }

    /// Opens the scan history with the large scan button's "SCAN HISTORY" and waits until
    /// its rows are the signed-in account's scans in the world (the first page's worth).
    bool openTheScanHistory(const QString& email)
    {
        if (!app.click(QStringLiteral("scanHistoryButton"))
            || !app.waitForTop(QStringLiteral("ProductScanHistoryRoute")))
            return false;
        const QStringList expected = worldHistoryOf(email);
        const bool shown = QTest::qWaitFor(
            [&] {
                const QStringList rows = historyRows();
                return !rows.isEmpty() && expected.mid(0, rows.size()) == rows;
            },
            AppSession::patience);
        if (!shown)
            qWarning() << "the history shows" << historyRows() << "not" << expected;
        return shown;
    }

    /// Taps the first history row that reads `text`.
    bool tapHistoryRow(const QString& text)
    {
        for (QQuickItem* row : app.shownOfType("ProductScanHistoryTile")) {
            bool found = false;
            walkItems(row, [&](QQuickItem* item) {
                found = found
                    || (item->inherits("QQuickText") && item->property("text").toString() == text);
            });
            if (found)
                return app.click(row);
        }
        qWarning("no history row reads %s", qPrintable(text));
        return false;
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
        const sample::SampleBarcodes codes = app.backend().barcodes();
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("route");
        QTest::newRow("catalogue product")
            << codes.catalogueProduct << QStringLiteral("DrugProductDetailsMobileRoute");
        QTest::newRow("vendor product of a drug")
            << codes.vendorProductOfDrug << QStringLiteral("DrugProductDetailsMobileRoute");
        QTest::newRow("vendor product of no drug")
            << codes.vendorProductOfNoDrug << QStringLiteral("DrugProductExternalMobileRoute");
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

    // The search page's bar button, then a drug's bar button on the page the scan opened,
    // then the catalogue's bar button and its large button; the not-found page's "OK" goes
    // back a page.
    void theScanButtonsOfTheBarsAndTheCatalogue()
    {
        const sample::SampleBarcodes codes = app.backend().barcodes();
        QVERIFY(app.waitForTop(QStringLiteral("SearchRoute")));
        QVERIFY(scanWith(QStringLiteral("globalScanButton"), codes.catalogueProduct));
        QVERIFY(app.waitForTop(QStringLiteral("DrugProductDetailsMobileRoute")));
        QTRY_COMPARE_WITH_TIMEOUT(textOfItem(app.shown(QStringLiteral("productUpc"))),
            codes.catalogueProduct, AppSession::patience);

        // From the product's page, the drug's bar: a code known nowhere, whose page takes the
        // place of the drug's; its "OK" goes back to the page below.
        QVERIFY(scanWith(QStringLiteral("drugScanButton"), codes.unknown));
        QVERIFY(app.waitForTop(QStringLiteral("DrugProductNotFoundMobileRoute")));
        QVERIFY(textOfItem(app.shown(QStringLiteral("notFoundMessage"))).contains(codes.unknown));
        app.shot(QStringLiteral("scan_not_found_ok"));
        QCOMPARE(app.innerRouter()->stackNames().count(QStringLiteral("DrugDetailsRoute")), 0);
        QVERIFY(app.click(QStringLiteral("notFoundOk")));
        QVERIFY(app.waitForTop(QStringLiteral("SearchRoute")));

        // The catalogue's bar button and its large button.
        QVERIFY(app.chooseInDrawer(QStringLiteral("drawer.drugs")));
        QVERIFY(app.waitForTop(QStringLiteral("DrugListRoute")));
        QVERIFY(scanWith(QStringLiteral("drugsScanButton"), codes.vendorProductOfNoDrug));
        QVERIFY(app.waitForTop(QStringLiteral("DrugProductExternalMobileRoute")));
        QVERIFY(app.backTo(QStringLiteral("DrugListRoute")));
        QVERIFY(scanWith(QStringLiteral("scanPreviewButton"), codes.catalogueProduct));
        QVERIFY(app.waitForTop(QStringLiteral("DrugProductDetailsMobileRoute")));
        QVERIFY(app.backTo(QStringLiteral("DrugListRoute")));
        QCOMPARE(app.errorsShown(), QStringList());
        QVERIFY(app.signOut());
    }

    // "SCAN HISTORY" of the search page's large button: the signed-in user's scans, the
    // newest (this run's) first; a row opens its product's page again, or the not-found page
    // for a code that matched no product.
    void theScanHistoryOpensEachScanAgain_data()
    {
        QTest::addColumn<QString>("userType");
        QTest::newRow("Doctor") << QStringLiteral("Doctor");
        QTest::newRow("Patient") << QStringLiteral("Patient");
    }
    void theScanHistoryOpensEachScanAgain()
    {
        QFETCH(QString, userType);
        if (app.account(userType).email != authenticatedEmail())
            QVERIFY(app.enterAs(userType));
        const QString email = app.account(userType).email;
        QVERIFY(openTheScanHistory(email));
        app.shot(QStringLiteral("scan_history_") + userType);

        const sample::SampleBarcodes codes = app.backend().barcodes();
        const auto* product = app.world().productByUpc(codes.catalogueProduct);
        const QString catalogueRow = sample::textOf(*product, "name") + QStringLiteral(" - \"")
            + codes.catalogueProduct + u'"';
        if (userType == u"Doctor") {
            QVERIFY(tapHistoryRow(catalogueRow));
            QVERIFY(app.waitForTop(QStringLiteral("DrugProductDetailsMobileRoute")));
            QTRY_COMPARE_WITH_TIMEOUT(textOfItem(app.shown(QStringLiteral("productUpc"))),
                codes.catalogueProduct, AppSession::patience);
            // A vendor's product of a catalogue drug opens its page as well, as its scan did.
            QVERIFY(app.backTo(QStringLiteral("ProductScanHistoryRoute")));
            const auto* vendorProduct = app.world().productByUpc(codes.vendorProductOfDrug);
            QVERIFY(tapHistoryRow(sample::textOf(*vendorProduct, "name") + QStringLiteral(" - \"")
                + codes.vendorProductOfDrug + u'"'));
            QVERIFY(app.waitForTop(QStringLiteral("DrugProductDetailsMobileRoute")));
            QTRY_COMPARE_WITH_TIMEOUT(textOfItem(app.shown(QStringLiteral("productUpc"))),
                codes.vendorProductOfDrug, AppSession::patience);
        } else {
            // The patient's sample scans: a catalogue product and a code known nowhere.
            const auto* aspirin = app.world().productByUpc(QStringLiteral("312843535312"));
            QVERIFY(tapHistoryRow(
                sample::textOf(*aspirin, "name") + QStringLiteral(" - \"312843535312\"")));
            QVERIFY(app.waitForTop(QStringLiteral("DrugProductDetailsMobileRoute")));
            QTRY_COMPARE_WITH_TIMEOUT(textOfItem(app.shown(QStringLiteral("productUpc"))),
                QStringLiteral("312843535312"), AppSession::patience);
            QVERIFY(app.backTo(QStringLiteral("ProductScanHistoryRoute")));
            QVERIFY(tapHistoryRow(QStringLiteral("Product not found - \"") + codes.unknown + u'"'));
            QVERIFY(app.waitForTop(QStringLiteral("DrugProductNotFoundMobileRoute")));
            QVERIFY(app.click(QStringLiteral("notFoundOk")));
            QVERIFY(app.waitForTop(QStringLiteral("ProductScanHistoryRoute")));
        }
        QVERIFY(app.backTo(QStringLiteral("SearchRoute")));
        QCOMPARE(app.errorsShown(), QStringList());
    }

    // A guest's "SCAN HISTORY" opens the invitation to sign in, never the history:
    // "Dismiss" closes it, "Login" opens the sign-in page.
    void aGuestIsAskedToSignInForTheScanHistory()
    {
        QVERIFY(app.enterAs(QStringLiteral("Guest")));
        app.shot(QStringLiteral("scan_history_guest_start"));
        app.server().clearRequests();
        QVERIFY(app.click(QStringLiteral("scanHistoryButton")));
        QVERIFY(app.waitForPopup("UnlockScanHistoryDialog"));
        QVERIFY(app.waitForText(QStringLiteral("Unlock Scan History")));
        QVERIFY(app.waitForText(QStringLiteral("Please login to see your scan history")));
        app.shot(QStringLiteral("scan_history_guest"));
        QVERIFY(app.click(QStringLiteral("dismissButton")));
        // Until it has faded out, the dialog takes the taps.
        QTRY_VERIFY_WITH_TIMEOUT(!unlockDialogShows(), AppSession::patience);
        QCOMPARE(app.topRoute(), QStringLiteral("SearchRoute"));

        QVERIFY(app.click(QStringLiteral("scanHistoryButton")));
        QVERIFY(app.waitForPopup("UnlockScanHistoryDialog"));
        QQuickItem* login = nullptr;
        for (QQuickItem* button : app.shownOfType("ZQVDialogActionButton"))
            if (button->objectName() == u"loginButton")
                login = button;
        QVERIFY(app.click(login));
        QVERIFY(app.waitForTop(QStringLiteral("SignInRoute")));
        QTRY_VERIFY_WITH_TIMEOUT(!unlockDialogShows(), AppSession::patience);
        QVERIFY(app.server().requestsTo(QStringLiteral("/api/v1/mobile/scanhistory/")).isEmpty());
        QCOMPARE(app.errorsShown(), QStringList());
    }

private:
    bool unlockDialogShows() const
    {
        const QList<QObject*> objects = app.window()->findChildren<QObject*>();
        return std::ranges::any_of(objects, [](const QObject* object) {
            return isOfType(object, "UnlockScanHistoryDialog")
                && object->property("visible").toBool();
        });
    }
    QString authenticatedEmail() const
    {
        const auto* state = std::get_if<AuthAuthenticated>(&app.authBloc()->state());
        return state ? state->user.email : QString();
    }
};

ZQV_APP_SESSION_MAIN(BarcodeScanClickThroughTest)

#include "barcode_scan_click_through_test.moc"
