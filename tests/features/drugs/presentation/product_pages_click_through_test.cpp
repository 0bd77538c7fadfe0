// A patient in the real application opens a product of a drug, switches its vendors, opens
// the shop searches, adds a photo (through a stand-in for the picker and the cropper),
// views and deletes it, and edits and saves a note; at a phone and at a desktop width.
#include "features/auth/applications/blocs/auth/auth_bloc.h"
#include "features/drugs/presentation/widgets/photo_capture.h"
#include "router/stack_router.h"
#include "support/app_session.h"
#include "support/shell_items.h"

#include <QDesktopServices>
#include <QMediaCaptureSession>
#include <QQmlProperty>
#include <QTemporaryDir>
#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

/// Stands for the picker, the camera and the cropper: every request gives a new picture
/// file at once, as a user who picks and crops one would.
class PhotoCaptureDouble final : public PhotoCapture {
public:
    void capture(const QString& source) override
    {
        sources << source;
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(int(sources.size() * 90 % 360), 160, 210));
        const QString file = m_files.filePath(QStringLiteral("picked-%1.png").arg(sources.size()));
        picture.save(file, "PNG");
        QMetaObject::invokeMethod(
            this, [this, file] { Q_EMIT captured(file); }, Qt::QueuedConnection);
    }

    QStringList sources;

private:
    QTemporaryDir m_files;
};

/// Catches what the application opens in the browser.
class BrowserDouble : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl& url) { opened << url; }
};

} // namespace

class ProductPagesClickThroughTest : public QObject {
    Q_OBJECT

    AppSession app;
    PhotoCaptureDouble capture;
    BrowserDouble browser;

    qint64 patientId() const
    {
        const auto account = app.authBloc()->state();
        return std::get<AuthAuthenticated>(account).account.patients.value(0);
    }

    /// Scrolls the nearest flickable above `item` until the item is in the window.
    bool bringIntoView(QQuickItem* item)
    {
        if (!item)
            return false;
        for (QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
            if (!up->inherits("QQuickFlickable"))
                continue;
            const QPointF at
                = item->mapToItem(up->property("contentItem").value<QQuickItem*>(), QPointF(0, 0));
            const qreal maxY = qMax(0.0, up->property("contentHeight").toReal() - up->height());
            up->setProperty("contentY", qBound(0.0, at.y() - up->height() / 3, maxY));
            app.settle();
            return true;
        }
        return true;
    }
    /// Taps the vendor tab labelled `name`.
    bool pickVendorTab(const QString& name)
    {
        QQuickItem* tabs = app.shown(QStringLiteral("vendorTabs"));
        if (!tabs)
            return false;
        // The strip scrolls sideways: bring the tab into view first, as a user would.
        const QVariantList items = tabs->property("items").toList();
        for (qsizetype i = 0; i < items.size(); ++i)
            if (items.at(i).toMap().value(QStringLiteral("name")).toString() == name)
                QMetaObject::invokeMethod(
                    tabs, "positionViewAtIndex", Q_ARG(int, int(i)), Q_ARG(int, 2 /* Contain */));
        if (!app.settle())
            return false;
        // The tabs are the list's delegates: child items, not QObject children.
        QQuickItem* tab = nullptr;
        walkItems(tabs, [&](QQuickItem* item) {
            if (!tab && item->isVisible() && item->property("text").toString() == name)
                tab = item;
        });
        if (tab)
            return app.click(tab);
        qWarning("no vendor tab %s", qPrintable(name));
        return false;
    }

    /// Drags across the middle of `item` by `dx`, as a finger swiping a gallery.
    void swipe(QQuickItem* item, int dx)
    {
        const QPoint middle
            = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        const QPoint start = middle - QPoint(dx / 2, 0);
        QTest::mousePress(app.window(), Qt::LeftButton, {}, start);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(app.window(), start + QPoint(dx * step / 10, 0), 10);
        QTest::mouseRelease(app.window(), Qt::LeftButton, {}, start + QPoint(dx, 0), 10);
    }

    int galleryIndex() const
    {
        QQuickItem* gallery = app.shown(QStringLiteral("gallery"));
        return gallery ? gallery->property("currentIndex").toInt() : -1;
    }

    bool clickInView(const QString& name)
    {
        return app.waitForShown(name) && bringIntoView(app.shown(name)) && app.click(name);
    }

    /// Opens drug 1, whose first product has the sample's photos and note, and that product.
    bool openTheFirstProduct(const QString& shots)
    {
        const SampleData& data = app.backend().drugs().data();
        const qint64 productId = data.productsOfDrug(1).first();
        if (!app.innerRouter()->pushNamed(QStringLiteral("DrugDetailsRoute"), { { "drugId", 1 } }))
            return false;
        if (!app.waitForRoute(QStringLiteral("DrugProductListMobileRoute")))
            return false;
        const QString row = data.productName(productId) + u' ' + data.productUpc(productId);
        if (!app.waitForText(row))
            return false;
        app.shot(shots + QStringLiteral("_list"));
        return app.clickText(row) && app.waitForTop(QStringLiteral("DrugProductDetailsMobileRoute"))
            && app.waitForShown(QStringLiteral("productName"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        ZQV_START_APP(app);
        PhotoCaptures::install(&capture);
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    }
    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        PhotoCaptures::install(nullptr);
    }

    void aPatientWorksWithAProduct_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("phone") << 400;
        QTest::newRow("desktop") << 1200;
    }
    void aPatientWorksWithAProduct()
    {
        QFETCH(int, width);
        const QString shots = QStringLiteral("products_%1").arg(width);
        app.resize(width, 800);
        QVERIFY(app.signIn(QStringLiteral("Patient")));
        QVERIFY(openTheFirstProduct(shots));
        const QString upc = app.backend().patients().sampleUpcs().first();
        const SampleData& data = app.backend().drugs().data();
        const DrugVendorProduct product = data.vendorProduct(data.productWithUpc(upc).value());
        app.shot(shots + QStringLiteral("_details"));

        // A vendor of the product, then the shop searches, then all vendors again.
        const QString vendor = data.vendor(product.vendors.first()).name;
        QVERIFY(pickVendorTab(vendor));
        QVERIFY(app.waitForShown(QStringLiteral("productName")));
        QVERIFY(pickVendorTab(QStringLiteral("Other")));
        QVERIFY(app.waitForShown(QStringLiteral("shopLinks")));
        app.shot(shots + QStringLiteral("_shops"));
        QVERIFY(app.waitForText(QStringLiteral("Please choose resource to search product")));
        // The logos are a repeater's items: child items, not QObject children.
        QQuickItem* amazon = nullptr;
        walkItems(app.shown(QStringLiteral("shopLinks")), [&](QQuickItem* logo) {
            if (logo->property("source").toString().endsWith(u"logo_amazon.png"))
                amazon = logo;
        });
        QVERIFY(amazon);
        QVERIFY(app.click(amazon));
        QTRY_COMPARE_WITH_TIMEOUT(browser.opened.size(), 1, AppSession::patience);
        QVERIFY(browser.opened.first().toString().startsWith(u"https://www.amazon.com/s?k="));
        QVERIFY(browser.opened.first().toString(QUrl::FullyEncoded).contains(u"%20"));
        browser.opened.clear();
        QVERIFY(pickVendorTab(QStringLiteral("All")));
        QVERIFY(app.waitForShown(QStringLiteral("productName")));

        // A new photo through the picker and the cropper. Until its camera page opens, the
        // product page runs no capture session (no pipeline, no made-up test picture).
        QVERIFY(app.waitForShown(QStringLiteral("photoStrip")));
        QCOMPARE(app.window()->findChildren<QMediaCaptureSession*>().size(), 0);
        const int before = int(app.backend().patients().images(patientId(), upc).size());
        QVERIFY(clickInView(QStringLiteral("galleryButton")));
        QTRY_COMPARE_WITH_TIMEOUT(app.backend().patients().images(patientId(), upc).size(),
            before + 1, AppSession::patience);
        QCOMPARE(capture.sources.last(), QStringLiteral("gallery"));
        QVERIFY(app.waitForShown(QStringLiteral("photoStrip")));
        app.shot(shots + QStringLiteral("_photos"));

        // Viewed full screen, then deleted after the confirmation.
        const qint64 shownId = app.backend().patients().images(patientId(), upc).first().id;
        QVERIFY(clickInView(QStringLiteral("currentPhoto")));
        QVERIFY(app.waitForShown(QStringLiteral("imageViewer")));
        QVERIFY(app.waitForShown(QStringLiteral("gallery")));
        // The gallery bounces on every platform (Flickable.DragAndOvershootBounds).
        QCOMPARE(app.shown(QStringLiteral("gallery"))->property("boundsBehavior").toInt(), 3);
        app.shot(shots + QStringLiteral("_viewer"));
        QVERIFY(app.click(QStringLiteral("deletePhotoButton")));
        QVERIFY(app.waitForShown(QStringLiteral("deleteButton")));
        QVERIFY(app.click(QStringLiteral("deleteButton")));
        QTRY_COMPARE_WITH_TIMEOUT(
            app.backend().patients().images(patientId(), upc).size(), before, AppSession::patience);
        for (const ProductImage& image : app.backend().patients().images(patientId(), upc))
            QVERIFY(image.id != shownId);
        QVERIFY(app.waitForGone(QStringLiteral("deleteButton")));
        QVERIFY(app.click(QStringLiteral("viewerBackButton")));
        QVERIFY(app.waitForGone(QStringLiteral("imageViewer")));

        // The note, edited and saved.
        const QString note = QStringLiteral("One tablet at %1 px, after breakfast").arg(width);
        QVERIFY(clickInView(QStringLiteral("noteEditSave")));
        QVERIFY(app.waitForShown(QStringLiteral("noteInput")));
        QVERIFY(app.typeInto(QStringLiteral("noteInput"), note));
        app.shot(shots + QStringLiteral("_note"));
        QVERIFY(clickInView(QStringLiteral("noteEditSave")));
        QTRY_COMPARE_WITH_TIMEOUT(
            app.backend().patients().note(patientId(), upc).value_or(ProductNote {}).note, note,
            AppSession::patience);
        QVERIFY(app.waitForText(note));

        QVERIFY(app.signOut());
        QCOMPARE(app.errorsShown(), QStringList());
    }

    // The viewer opens on the photo tapped every time: swiped to another photo and closed,
    // it opens on the tapped one again, and its delete removes that one.
    void theViewerOpensOnTheTappedPhotoEveryTime()
    {
        app.resize(1200, 800);
        QVERIFY(app.signIn(QStringLiteral("Patient")));
        QVERIFY(openTheFirstProduct(QStringLiteral("products_viewer")));
        const QString upc = app.backend().patients().sampleUpcs().first();
        const QList<ProductImage> photos = app.backend().patients().images(patientId(), upc);
        QVERIFY(photos.size() >= 2);
        QVERIFY(app.waitForShown(QStringLiteral("photoStrip")));

        QVERIFY(clickInView(QStringLiteral("currentPhoto")));
        QVERIFY(app.waitForShown(QStringLiteral("gallery")));
        QTRY_COMPARE_WITH_TIMEOUT(galleryIndex(), 0, AppSession::patience);
        swipe(app.shown(QStringLiteral("gallery")), -600);
        QTRY_COMPARE_WITH_TIMEOUT(galleryIndex(), 1, AppSession::patience);
        QVERIFY(app.click(QStringLiteral("viewerBackButton")));
        QVERIFY(app.waitForGone(QStringLiteral("imageViewer")));

        QVERIFY(clickInView(QStringLiteral("currentPhoto")));
        QVERIFY(app.waitForShown(QStringLiteral("gallery")));
        QVERIFY(app.settle());
        QTRY_COMPARE_WITH_TIMEOUT(galleryIndex(), 0, AppSession::patience);
        QVERIFY(app.click(QStringLiteral("deletePhotoButton")));
        QVERIFY(app.waitForShown(QStringLiteral("deleteButton")));
        QVERIFY(app.click(QStringLiteral("deleteButton")));
        QTRY_COMPARE_WITH_TIMEOUT(app.backend().patients().images(patientId(), upc).size(),
            photos.size() - 1, AppSession::patience);
        QCOMPARE(app.backend().patients().images(patientId(), upc), photos.mid(1));
        QVERIFY(app.waitForGone(QStringLiteral("deleteButton")));
        QVERIFY(app.click(QStringLiteral("viewerBackButton")));
        QVERIFY(app.waitForGone(QStringLiteral("imageViewer")));

        QVERIFY(app.signOut());
        QCOMPARE(app.errorsShown(), QStringList());
    }
};

ZQV_APP_SESSION_MAIN(ProductPagesClickThroughTest)

#include "product_pages_click_through_test.moc"
