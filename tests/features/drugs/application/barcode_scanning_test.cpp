/*
 * Follows a scanned code from the lookup request to the page it opens. A `BarcodeRequested` event
 * makes the bloc ask the drugs client, which talks to the signed-in test world, and the bloc ends
 * in a loaded or an error state. A finished lookup also emits `lookupCompleted`, and
 * `productRouteOf` turns its answer into a route that `barcodeRedirect` or the QML loader puts on
 * the router. The world, client and codes are rebuilt for each test row. Expected results are
 * taken from the world's own answers where possible, so they follow its sample data.
 */
#include "../catalogue_fixtures.h"
#include "core/blocs/holder_ptr.h"
#include "features/drugs/application/blocs/barcode_scanning/barcode_scanning_bloc.h"
#include "features/drugs/data/api/drugs_client.h"
#include "features/drugs/utils/utils.h"
#include "router/app_router.h"
#include "support/all_routes.h"
#include "support/scene_capture.h"
#include "support/signed_in_world.h"
#include "support/test_main.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

// A route with the first stack of the router its page hosts, for comparisons.
QString routeText(const Route& route)
{
    // Nested routes are written by recursion, as in "DrugDetailsRoute(...) >
    // [DrugProductDetailsMobileRoute(...)]". A route without initial children gets no suffix,
    // while one with an empty list of them gets " > []", so the two stay distinct in a comparison.
    QString text = route.text();
    if (route.initialChildren) {
        QStringList children;
        for (const Route& child : *route.initialChildren)
            children.append(routeText(child));
        text += QStringLiteral(" > [") + children.join(QStringLiteral(", ")) + u']';
    }
    return text;
}

// Page names from the bottom of the stack to the top. Arguments are left out, so tests that care
// about them compare the routes as well.
QString stackText(const StackRouter& router)
{
    QStringList names;
    for (const RoutePage* page : router.pages())
        names.append(page->name());
    return names.join(QStringLiteral(", "));
}

// A lookup answer held back until the test sends it.
struct HeldAnswers {
    // The two lists run in parallel: the request at an index is the one that the reply at the same
    // index answers.
    QList<RecordedRequest> requests;
    QList<FixtureReply> replies;
    // The handler keeps `this`, so the object must stay alive and in place while requests for the
    // code can still arrive. The code goes into the path as it is, which suits only codes that
    // need no percent-encoding.
    void hold(FixtureServer& server, const QString& code)
    {
        server.onDeferred("GET", "/api/v1/mobile/drugs/byupc/" + code + "/",
            [this](const RecordedRequest& request, FixtureReply reply) {
                requests.append(request);
                replies.append(reply);
            });
    }
};

// A scanning host as the screens have it: the loader on a routed page, over the holder.
const QByteArray hostQml = R"(
import QtQuick
import Zqv
Item {
    id: root
    required property RoutePage page
    required property BlocBase bloc
    required property bool replacing
    StackRouter.page: root.page
    BlocProvider {
        anchors.fill: parent
        bloc: root.bloc
        BarcodeScannerLoader {
            objectName: "loader"
            anchors.fill: parent
            navigation: root.replacing ? ProductPages.replaceProductPage : ProductPages.pushProductPage
            Rectangle { anchors.fill: parent; color: "#DDEEFF" }
        }
    }
}
)";

} // namespace

// QTest calls a `_data` slot once, before `init` runs for its first row. The rows therefore cannot
// use `signedIn` or `codes` and read from `reference` instead, which lives as long as the test
// object.
class BarcodeScanningTest : public QObject {
    Q_OBJECT

    // The world that the table rows take their codes and drugs from.
    sample::SampleBackend reference;

    // Owns the server, the backend and the HTTP client that `client` points into, so it has to
    // outlive `client`.
    std::unique_ptr<SignedInWorld> signedIn;
    std::shared_ptr<DrugsClient> client;
    sample::SampleBarcodes codes;

    HolderPtr<BarcodeScanningBloc> makeBloc() { return own(new BarcodeScanningBloc(client)); }

    // What the world answers to the lookup of `code`.
    PatientDrugSearchResult lookup(const QString& code)
    {
        // The code is percent-encoded to remain one path segment: " 12/34 " becomes
        // "%2012%2F34%20". Left as it is, its slash would split the path and ask for something
        // else.
        return worldAnswer<PatientDrugSearchResult>(*signedIn,
            QStringLiteral("/api/v1/mobile/drugs/byupc/%1/")
                .arg(QString::fromUtf8(QUrl::toPercentEncoding(code))));
    }

    // The route the lookup of `code` opens, from the world's own answer.
    Route expectedRoute(const QString& code) { return productRouteOf(code, lookup(code)); }

private Q_SLOTS:
    void init()
    {
        // The order matters: the client takes the address of the world's HTTP client, and the
        // codes come from the world's backend, so the world must exist first.
        signedIn = std::make_unique<SignedInWorld>();
        QVERIFY(signedIn->ok());
        client = std::make_shared<DrugsClientImpl>(&signedIn->http);
        codes = signedIn->backend.barcodes();
    }

    void cleanup()
    {
        // The test's client goes before the world, because it holds a pointer to the HTTP client
        // inside it.
        client.reset();
        signedIn.reset();
    }

    void eachKindOfAnswerOpensItsPage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("route");
        const sample::SampleBarcodes c = reference.barcodes();
        // Both lookups are dereferenced unchecked, so this is only for codes of products that
        // belong to a drug. The vendor product of no drug must not be passed here.
        const auto drugOf = [this](const QString& upc) {
            return sample::idOf(*reference.world().productByUpc(upc), "drug");
        };
        const qint64 localDrug = drugOf(c.catalogueProduct);
        const qint64 vendorDrug = drugOf(c.vendorProductOfDrug);
        // `arg` fills every place of the lowest marker at once, so the first call writes the
        // drug's id into both the outer and the inner route, and the second puts the code in place
        // of %2.
        const auto drugProduct = [](qint64 drugId, const QString& upc) {
            return QStringLiteral(
                "DrugDetailsRoute(DrugDetailsRouteArgs{drugId: %1, pateintId: null})"
                " > [DrugProductDetailsMobileRoute(DrugProductDetailsMobileRouteArgs{"
                "drugId: %1, upc: %2, patientId: null})]")
                .arg(drugId)
                .arg(upc);
        };
        QTest::newRow("catalogue product")
            << c.catalogueProduct << drugProduct(localDrug, c.catalogueProduct);
        QTest::newRow("vendor product of a drug")
            << c.vendorProductOfDrug << drugProduct(vendorDrug, c.vendorProductOfDrug);
        QTest::newRow("vendor product of no drug")
            << c.vendorProductOfNoDrug
            << QStringLiteral(
                   "DrugProductExternalMobileRoute(DrugProductExternalMobileRouteArgs{upc: %1})")
                   .arg(c.vendorProductOfNoDrug);
        // The not-found page shows the code as scanned, whatever it holds.
        QTest::newRow("unknown code")
            << c.unknown
            << QStringLiteral(
                   "DrugProductNotFoundMobileRoute(DrugProductNotFoundMobileRouteArgs{upc: %1})")
                   .arg(c.unknown);
        // The blanks and the slash must come back unchanged in the route, although the request
        // needs them encoded. The two blanks after "upc:" are the text's own and the code's first
        // character.
        QTest::newRow("unknown code with a slash and blanks")
            << " 12/34 "
            << QStringLiteral("DrugProductNotFoundMobileRoute(DrugProductNotFoundMobileRouteArgs{"
                              "upc:  12/34 })");
    }

    void eachKindOfAnswerOpensItsPage()
    {
        QFETCH(QString, code);
        QFETCH(QString, route);
        auto bloc = makeBloc();
        // The spy has to be connected before the event is added, or an early signal would be
        // missed.
        QSignalSpy completed(bloc.get(), &BarcodeScanningBloc::lookupCompleted);
        bloc->add(BarcodeRequested { code });
        // Checked before the event loop runs again: the state must be loading as soon as `add`
        // returns, and the wait below would let the answer replace it.
        QVERIFY(std::holds_alternative<BarcodeScanningLoading>(bloc->state()));
        QTRY_COMPARE(completed.size(), 1);
        // `std::get` throws for any other state, so this also demands that the loaded state is in
        // place by the time the signal has been seen.
        const auto& loaded = std::get<BarcodeScanningLoaded>(bloc->state());
        QCOMPARE(loaded.barcode, code);
        QCOMPARE(loaded.result, lookup(code));
        QCOMPARE(completed.first().at(0).toString(), code);
        // The row's route was built from `reference` and this one from the bloc's answer, so the
        // two worlds must give the same ids and codes.
        QCOMPARE(routeText(productRouteOf(loaded.barcode, loaded.result)), route);
    }

    void failedLookupsEndInErrorAndOpenNothing_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QByteArray>("answer"); // empty: nothing sent
        QTest::newRow("unknown found_in") << "036" << QByteArray(R"({"found_in":"Pharmacy"})");
        QTest::newRow("an array") << "036" << QByteArray("[]");
        // "500" is a mark for the test, not a body: it selects the reply with status 500. The
        // other filled answers are sent as they stand with the default status.
        QTest::newRow("server error") << "036" << QByteArray("500");
        // URL handling resolves "." and ".." away, encoded as %2E or not, so such a code would ask
        // for a different path. The lookup has to fail before any request leaves.
        QTest::newRow("dot segment, nothing sent") << ".." << QByteArray();
        QTest::newRow("encoded dot segment, nothing sent") << "%2E" << QByteArray();
    }

    void failedLookupsEndInErrorAndOpenNothing()
    {
        QFETCH(QString, code);
        QFETCH(QByteArray, answer);
        const QString path = "/api/v1/mobile/drugs/byupc/" + code + "/";
        if (answer == "500")
            signedIn->server.on("GET", path, FixtureResponse::json(R"({"detail":"down"})", 500));
        else if (!answer.isEmpty())
            signedIn->server.on("GET", path, FixtureResponse::json(answer));
        auto bloc = makeBloc();
        QSignalSpy completed(bloc.get(), &BarcodeScanningBloc::lookupCompleted);
        bloc->add(BarcodeRequested { code });
        // The error state is awaited first, as it marks the end of the lookup. Only then do a
        // signal count of 0 and the request count mean anything.
        QTRY_VERIFY(std::holds_alternative<BarcodeScanningError>(bloc->state()));
        QCOMPARE(std::get<BarcodeScanningError>(bloc->state()).barcode, code);
        QCOMPARE(completed.size(), 0);
        // One request at most also shows that a failed lookup is not repeated by itself.
        QCOMPARE(signedIn->server.requests().size(), answer.isEmpty() ? 0 : 1);
    }

    void theSameCodeTwiceOpensTwice()
    {
        auto bloc = makeBloc();
        QSignalSpy completed(bloc.get(), &BarcodeScanningBloc::lookupCompleted);
        bloc->add(BarcodeRequested { codes.catalogueProduct });
        QTRY_COMPARE(completed.size(), 1);
        // The second lookup has the same code and answer as the first, yet it must add a signal of
        // its own. Waiting for the first to complete keeps this apart from the overlapping case.
        bloc->add(BarcodeRequested { codes.catalogueProduct });
        QTRY_COMPARE(completed.size(), 2);
    }

    // The first lookup's answer comes last: the second completes the lookup, the first
    // arrives on `loaded` and opens nothing.
    void overlappingLookupsOpenOnce()
    {
        HeldAnswers held;
        // Only the unknown code is held back. The second code is answered by the world straight
        // away, which makes the later lookup finish first.
        held.hold(signedIn->server, codes.unknown);
        auto bloc = makeBloc();
        QSignalSpy completed(bloc.get(), &BarcodeScanningBloc::lookupCompleted);
        bloc->add(BarcodeRequested { codes.unknown });
        // Waits until the first request has reached the server, so that there is a reply to hold
        // before the second lookup starts.
        QTRY_COMPARE(held.replies.size(), 1);
        bloc->add(BarcodeRequested { codes.vendorProductOfNoDrug });
        QTRY_COMPARE(completed.size(), 1);
        QCOMPARE(completed.first().at(0).toString(), codes.vendorProductOfNoDrug);
        held.replies.first().send(FixtureResponse::json(R"({"found_in":"NotFound"})"));
        // The condition is read again on each try, so it passes once the late answer has replaced
        // the second code in the state. The signal count must still be 1 afterwards.
        QTRY_COMPARE(std::get<BarcodeScanningLoaded>(bloc->state()).barcode, codes.unknown);
        QCOMPARE(completed.size(), 1);
    }

    void pushAddsThePageReplaceTakesTheTopOnesPlace()
    {
        AppRouter app;
        app.mainRouter()->setStack({ NonAuthorizedRoute() });
        // The page of `NonAuthorizedRoute` hosts a router of its own that starts with the sign-in
        // page. The product pages go on this inner router, so its stack is the one compared.
        StackRouter* router = app.mainRouter()->pages().first()->childRouter();
        router->push(DrugProductExternalMobileRoute({ .upc = "1" }));
        const PatientDrugSearchResult local = lookup(codes.catalogueProduct);

        barcodeRedirect(*router, codes.catalogueProduct, local, &pushProductPage);
        QCOMPARE(
            stackText(*router), "SignInRoute, DrugProductExternalMobileRoute, DrugDetailsRoute");
        // The drug's details open on the product, with nothing beneath it in the product tab.
        QCOMPARE(
            stackText(*router->pages().last()->childRouter()), "DrugProductDetailsMobileRoute");
        // The names alone would also match the details of a wrong product, so the whole inner
        // route is compared with its arguments.
        QCOMPARE(router->pages().last()->childRouter()->stack().first(),
            expectedRoute(codes.catalogueProduct).initialChildren->first());

        // Only the top page gives way: the drug details pushed above are gone, the external
        // product page beneath stays, and the stack still has three entries.
        barcodeRedirect(*router, codes.unknown, DrugNotFoundSearchResult {}, &replaceProductPage);
        QCOMPARE(stackText(*router),
            "SignInRoute, DrugProductExternalMobileRoute, DrugProductNotFoundMobileRoute");
    }

    void loaderDimsWhileLookingUpThenOpensThePage_data()
    {
        QTest::addColumn<bool>("replacing");
        QTest::addColumn<QString>("stack");
        QTest::newRow("push") << false
                              << "SignInRoute, DrugProductNotFoundMobileRoute, DrugDetailsRoute";
        QTest::newRow("replace") << true << "SignInRoute, DrugDetailsRoute";
    }

    void loaderDimsWhileLookingUpThenOpensThePage()
    {
        QFETCH(bool, replacing);
        QFETCH(QString, stack);
        AppRouter app;
        app.mainRouter()->setStack({ NonAuthorizedRoute() });
        StackRouter* router = app.mainRouter()->pages().first()->childRouter();
        // This page plays the one that hosts the scanner. With `replacing` it is the page that
        // disappears, which is why the second row's expected stack lacks it.
        router->push(DrugProductNotFoundMobileRoute({ .upc = "1" }));
        auto bloc = makeBloc();
        HeldAnswers held;
        held.hold(signedIn->server, codes.vendorProductOfDrug);

        // The loader gets the router's top page, so a push lands above it and a replacement takes
        // its place.
        SceneCapture scene(hostQml, QSize(400, 600),
            { { "page", QVariant::fromValue(router->pages().last()) },
                { "bloc", QVariant::fromValue<BlocBase*>(bloc.get()) },
                { "replacing", replacing } });
        QVERIFY2(scene.ok(), qPrintable(scene.errors()));
        auto* barrier = qobject_cast<QQuickItem*>(scene.find("scanLoadingBarrier"));
        // `qobject_cast` gives null if the item is missing or of another type, and the null check
        // comes first so that the test fails here and does not crash.
        QVERIFY(barrier && !barrier->isVisible());

        bloc->add(BarcodeRequested { codes.vendorProductOfDrug });
        // With the answer held, the loading state lasts until the test sends it, which leaves time
        // to check the barrier, take the picture and see that the stack has not moved yet.
        QTRY_COMPARE(held.replies.size(), 1);
        QVERIFY(barrier->isVisible());
        scene.shot(QStringLiteral("barcode_lookup_loading"));
        QCOMPARE(stackText(*router), "SignInRoute, DrugProductNotFoundMobileRoute");

        // The world answers the very request that was recorded, so the loader works on a real
        // answer that only came late.
        held.replies.first().send(signedIn->answer(held.requests.first()));
        QTRY_COMPARE(stackText(*router), stack);
        QVERIFY(!barrier->isVisible());
        QCOMPARE(router->pages().last()->route(), expectedRoute(codes.vendorProductOfDrug));
        QCOMPARE(router->pages().last()->childRouter()->stack().first(),
            expectedRoute(codes.vendorProductOfDrug).initialChildren->first());
    }

    void loaderStaysUndimmedAfterAFailure()
    {
        AppRouter app;
        app.mainRouter()->setStack({ NonAuthorizedRoute() });
        StackRouter* router = app.mainRouter()->pages().first()->childRouter();
        auto bloc = makeBloc();
        SceneCapture scene(hostQml, QSize(400, 600),
            { { "page", QVariant::fromValue(router->pages().last()) },
                { "bloc", QVariant::fromValue<BlocBase*>(bloc.get()) }, { "replacing", false } });
        QVERIFY2(scene.ok(), qPrintable(scene.errors()));
        // A lone dot is a code that fails without any request, so this test needs no server reply.
        bloc->add(BarcodeRequested { "." });
        QTRY_VERIFY(std::holds_alternative<BarcodeScanningError>(bloc->state()));
        QVERIFY(!qobject_cast<QQuickItem*>(scene.find("scanLoadingBarrier"))->isVisible());
        QCOMPARE(stackText(*router), "SignInRoute");
    }
};

ZQV_TEST_MAIN(BarcodeScanningTest)
#include "barcode_scanning_test.moc"
