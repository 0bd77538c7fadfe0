// A drug's product list on its own in a window, over its real holders and a loopback back
// end: its rows are made as they scroll into view, and the next page is asked for only when
// the end of the loaded rows comes into view.
#include "../catalogue_fixtures.h"
#include "core/blocs/holder_ptr.h"
#include "features/drugs/application/blocs/drug_product_list/drug_product_list_bloc.h"
#include "features/drugs/application/blocs/drug_vendors/drug_vendors_bloc.h"
#include "features/drugs/data/api/drug_products_client.h"
#include "support/close_and_drain.h"
#include "support/loopback_client.h"
#include "support/scene_capture.h"
#include "support/screen_driver.h"
#include "support/test_main.h"

#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

const QString productsPath = QStringLiteral("/api/v1/mobile/drugs/1/products/");

constexpr const char* listScene = R"(
import QtQuick
import Zqv
BlocProvider {
    id: scene
    required property BlocBase products
    BlocProvider {
        anchors.fill: parent
        bloc: scene.products
        DrugProductList { anchors.fill: parent; drugId: 1 }
    }
}
)";

/// Products of drug 1 by the hundred: the world's drugs have a few each.
QList<DrugProduct> productRows(int count)
{
    QList<DrugProduct> rows;
    for (int n = 1; n <= count; ++n)
        rows.append({ n, QStringLiteral("%1").arg(n, 12, 10, QLatin1Char('0')),
            { n, QStringLiteral("Product %1").arg(n), {} }, 1 });
    return rows;
}

/// How many of the items below `item` are called `name`.
int countNamed(const QQuickItem* item, const QString& name)
{
    int n = item->objectName() == name ? 1 : 0;
    for (const QQuickItem* child : item->childItems())
        n += countNamed(child, name);
    return n;
}

} // namespace

class DrugProductListTest : public QObject {
    Q_OBJECT

    std::unique_ptr<LoopbackClient<DrugProductsClient, DrugProductsClientImpl>> loopback;
    HolderPtr<DrugVendorsBloc> vendors;
    HolderPtr<DrugProductListBloc> products;
    std::unique_ptr<SceneCapture> scene;

    /// The list over the products the back end answers, its first page loaded.
    QQuickItem* shownList()
    {
        vendors = own(new DrugVendorsBloc(loopback->client));
        products = own(new DrugProductListBloc(1, loopback->client, vendors.get()));
        scene = std::make_unique<SceneCapture>(listScene, QSize(400, 600),
            QVariantMap { { QStringLiteral("bloc"), QVariant::fromValue<QObject*>(vendors.get()) },
                { QStringLiteral("products"), QVariant::fromValue<QObject*>(products.get()) } });
        if (!scene->ok()) {
            qWarning("%s", qPrintable(scene->errors()));
            return nullptr;
        }
        products->add(DrugProductListBloc::RefreshRequested {});
        if (!QTest::qWaitFor([&] { return products->stateCase() == u"loaded"; }))
            return nullptr;
        return qobject_cast<QQuickItem*>(scene->find(QStringLiteral("productList")));
    }

    /// The pages asked for so far, in order.
    QStringList pagesAsked() const
    {
        QStringList pages;
        for (const RecordedRequest& r : loopback->server.requestsTo(productsPath))
            pages << queryValue(r, QStringLiteral("page"));
        return pages;
    }

private Q_SLOTS:
    void init()
    {
        loopback = std::make_unique<LoopbackClient<DrugProductsClient, DrugProductsClientImpl>>();
        QVERIFY(loopback->start());
    }

    void cleanup()
    {
        scene.reset();
        closeAndDrain(products, vendors);
        loopback.reset();
    }

    // One answer of 1,000 rows: the rows in view and a few more are made, at the top and at
    // the bottom alike.
    void rowsAreMadeAsTheyScrollIntoView()
    {
        loopback->server.on("GET", productsPath,
            FixtureResponse::json(
                toJsonText(PaginatedResult<DrugProduct> { productRows(1000), 1000 })));
        QQuickItem* list = shownList();
        QVERIFY(list);
        QTRY_COMPARE(list->property("count").toInt(), 1000);
        const auto madeRows = [&] { return countNamed(list, QStringLiteral("productRow")); };
        QVERIFY(waitForShown(scene->window(), {}, QStringLiteral("Product 1 000000000001")));
        QVERIFY(findShown(scene->window(), QStringLiteral("vendorTabs")));
        QVERIFY2(madeRows() < 20, qPrintable(QString::number(madeRows())));

        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QVERIFY(waitForShown(scene->window(), {}, QStringLiteral("Product 1000 000000001000")));
        QVERIFY2(madeRows() < 20, qPrintable(QString::number(madeRows())));
        QCOMPARE(pagesAsked(), QStringList { "1" });
    }

    // Pages of 25 of 60 rows: the loader row after the loaded rows asks for the next page
    // once it comes into view, not before.
    void theNextPageIsAskedForNearTheEnd()
    {
        const QList<DrugProduct> rows = productRows(60);
        loopback->server.on(
            "GET", productsPath, [rows](const RecordedRequest& r) { return pageOf(r, rows, 25); });
        QQuickItem* list = shownList();
        QVERIFY(list);
        QTRY_COMPARE(list->property("count").toInt(), 26); // 25 rows and the loader row
        QVERIFY(waitForShown(scene->window(), QStringLiteral("productRow")));
        QMetaObject::invokeMethod(
            list, "positionViewAtIndex", Q_ARG(int, 10), Q_ARG(int, 1 /* ListView.Beginning */));
        QTest::qWait(200);
        QCOMPARE(pagesAsked(), QStringList { "1" });
        QCOMPARE(countNamed(list, QStringLiteral("loaderRow")), 0);

        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QTRY_COMPARE(list->property("count").toInt(), 51);
        QCOMPARE(pagesAsked(), (QStringList { "1", "2" }));
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QTRY_COMPARE(list->property("count").toInt(), 60); // all of them: no loader row
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QTest::qWait(200);
        QCOMPARE(pagesAsked(), (QStringList { "1", "2", "3" }));
        QCOMPARE(countNamed(list, QStringLiteral("loaderRow")), 0);
        QVERIFY(findShown(scene->window(), {}, QStringLiteral("Product 60 000000000060")));
    }

    void anEmptyListSaysSo()
    {
        loopback->server.on("GET", productsPath,
            [](const RecordedRequest& r) { return pageOf(r, QList<DrugProduct> {}, 25); });
        QVERIFY(shownList());
        QVERIFY(waitForShown(scene->window(), {}, QStringLiteral("Products not found")));
        QVERIFY(findShown(scene->window(), QStringLiteral("vendorTabs")));
        QVERIFY(!findShown(scene->window(), QStringLiteral("centeredLoader")));
    }
};

ZQV_TEST_MAIN(DrugProductListTest)
#include "drug_product_list_test.moc"
