/*
 * Drives the scanner preview in a QML scene, over a sign-in holder from an accounts harness and a
 * scanning holder that uses the harness's HTTP client. Each test first sets the root route of the
 * router, takes a page from that route's child router and hands it to the scene. Clicks in the
 * scene then show up either as a changed stack in that child router or as a new state in the
 * scanning holder, and the tests check those.
 */
#include "core/blocs/holder_ptr.h"
#include "features/auth/applications/blocs/auth/auth_bloc.h"
#include "features/drugs/application/blocs/barcode_scanning/barcode_scanning_bloc.h"
#include "features/drugs/data/api/drugs_client.h"
#include "router/app_router.h"
#include "support/accounts_harness.h"
#include "support/all_routes.h"
#include "support/barcode_images.h"
#include "support/scene_capture.h"
#include "support/shell_items.h"
#include "support/test_main.h"

#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

// The preview on a routed page, below the sign-in holder and the page's scanning holder.
const QByteArray previewQml = R"(
import QtQuick
import Zqv
Item {
    id: root
    required property RoutePage page
    required property BlocBase authBloc
    required property BlocBase scanningBloc
    // What the scanner reads in place of the camera.
    property url still: ""
    StackRouter.page: root.page
    Component.onCompleted: ZQVBarcodeScanner.stillSource = root.still
    BlocProvider {
        anchors.fill: parent
        bloc: root.authBloc
        BlocProvider {
            anchors.fill: parent
            bloc: root.scanningBloc
            DrugScannerPreview { anchors.fill: parent }
        }
    }
}
)";

QString stackText(const StackRouter& router)
{
    QStringList names;
    for (const RoutePage* page : router.pages())
        names.append(page->name());
    return names.join(QStringLiteral(", "));
}

} // namespace

// The harness and the scanning holder are made anew for each test, but the router lives as long as
// the test object, so each test starts with setStack to drop the pages left by the one before.
class DrugScannerPreviewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AccountsHarness> harness;
    HolderPtr<BarcodeScanningBloc> scanning;
    AppRouter app;

    // The scene holds plain pointers to the page and both holders, so the caller must let it go
    // before cleanup() runs; a local variable does that. An empty `still` becomes an empty URL,
    // which the scene also writes to the scanner.
    std::unique_ptr<SceneCapture> showOn(
        RoutePage* page, int width = 400, const QString& still = {})
    {
        return std::make_unique<SceneCapture>(previewQml, QSize(width, 760),
            QVariantMap { { "page", QVariant::fromValue(page) },
                { "authBloc", QVariant::fromValue<BlocBase*>(harness->authBloc.get()) },
                { "scanningBloc", QVariant::fromValue<BlocBase*>(scanning.get()) },
                { "still", still.isEmpty() ? QUrl() : QUrl::fromLocalFile(still) } });
    }

private Q_SLOTS:
    void init()
    {
        harness = std::make_unique<AccountsHarness>();
        QVERIFY(harness->ok());
        scanning
            = own(new BarcodeScanningBloc(std::make_shared<DrugsClientImpl>(harness->http.get())));
    }

    void cleanup()
    {
        // The scanning holder's client was given the harness's raw HTTP pointer, so it goes first.
        scanning.reset();
        harness.reset();
    }

    // A guest gets the invitation, never the history; "Login" opens the sign-in page.
    void aGuestIsAskedToSignIn()
    {
        app.mainRouter()->setStack({ NonAuthorizedRoute() });
        StackRouter* router = app.mainRouter()->pages().first()->childRouter();
        // A second page above SignInRoute makes the effect of "Login" visible: the stack shrinks
        // from two names to "SignInRoute" alone.
        router->push(DrugProductNotFoundMobileRoute({ .upc = "1" }));
        auto scene = showOn(router->pages().last());
        QVERIFY2(scene->ok(), qPrintable(scene->errors()));
        QObject* dialog = scene->find("unlockScanHistoryDialog");
        QVERIFY(dialog);

        clickItem(&scene->window(), shownNamed(scene->root(), "scanHistoryButton"));
        QTRY_VERIFY(dialog->property("opened").toBool());
        scene->shot(QStringLiteral("unlock_scan_history_400"));
        QCOMPARE(stackText(*router), "SignInRoute, DrugProductNotFoundMobileRoute");

        // The dialog's buttons are looked up from the window's content item, since a popup is
        // shown in the window's overlay and not below the scene's root.
        clickItem(&scene->window(), shownNamed(scene->window().contentItem(), "dismissButton"));
        // A popup stays visible until its closing transition ends; waiting here keeps it from
        // taking the next click.
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QCOMPARE(stackText(*router), "SignInRoute, DrugProductNotFoundMobileRoute");

        clickItem(&scene->window(), shownNamed(scene->root(), "scanHistoryButton"));
        QTRY_VERIFY(dialog->property("opened").toBool());
        clickItem(&scene->window(), shownNamed(scene->window().contentItem(), "loginButton"));
        QTRY_COMPARE(stackText(*router), "SignInRoute");
        QTRY_VERIFY(!dialog->property("visible").toBool());
    }

    void aSignedInUserOpensTheHistory()
    {
        const sample::SampleSignIn clinician = harness->world.account(QStringLiteral("Doctor"));
        harness->signIn(clinician.email, clinician.password);
        app.mainRouter()->setStack({ AuthorizedRoute() });
        StackRouter* router = app.mainRouter()->pages().first()->childRouter();
        auto scene = showOn(router->pages().last());
        QVERIFY2(scene->ok(), qPrintable(scene->errors()));
        clickItem(&scene->window(), shownNamed(scene->root(), "scanHistoryButton"));
        QTRY_COMPARE(stackText(*router), "SearchRoute, ProductScanHistoryRoute");
        // The dialog exists in the scene even while closed, so its `visible` can be read without
        // opening it.
        QVERIFY(!scene->find("unlockScanHistoryDialog")->property("visible").toBool());
    }

    // The large button reads a printed code through the scanner and looks it up.
    void theLargeButtonScansAndLooksUp_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("phone") << 400;
        QTest::newRow("desktop") << 1200;
    }

    void theLargeButtonScansAndLooksUp()
    {
        QFETCH(int, width);
        // Declared before the scene, so the folder and its picture are removed only after the
        // scene is gone.
        QTemporaryDir dir;
        const QString code = harness->world.backend.barcodes().catalogueProduct;
        const QString image = dir.filePath("code.png");
        QVERIFY(barcodeImage(BarcodeKind::upcA, code, 4).save(image));

        app.mainRouter()->setStack({ NonAuthorizedRoute() });
        StackRouter* router = app.mainRouter()->pages().first()->childRouter();
        auto scene = showOn(router->pages().last(), width, image);
        QVERIFY2(scene->ok(), qPrintable(scene->errors()));
        scene->shot(QStringLiteral("drug_scanner_preview_%1").arg(width));

        clickItem(&scene->window(), shownNamed(scene->root(), "scanPreviewButton"));
        // Scanning and lookup finish asynchronously, hence the 15 seconds. A timeout leaves the
        // test here, so the std::get below only meets the loaded state.
        QTRY_VERIFY_WITH_TIMEOUT(
            std::holds_alternative<BarcodeScanningLoaded>(scanning->state()), 15000);
        QCOMPARE(std::get<BarcodeScanningLoaded>(scanning->state()).barcode, code);
    }
};

ZQV_TEST_MAIN(DrugScannerPreviewTest)
#include "drug_scanner_preview_test.moc"
