// A patient in the real application opens a product of a drug, switches its vendors, opens
// the shop searches, adds a photo (through a stand-in for the picker and the cropper),
// views and deletes it, and edits and saves a note; at a phone and at a desktop width. Then
// the product's picture, link and offers, the photo strip's arrows and the viewer's delete
// cancelled and confirmed, and the more-actions sheet of a patient, a clinician and a guest.
#include "features/auth/applications/blocs/auth/auth_bloc.h"
#include "features/drugs/presentation/widgets/photo_capture.h"
#include "router/stack_router.h"
#include "support/app_session.h"
#include "support/shell_items.h"

#include <QDesktopServices>
#include <QDir>
#include <QMediaCaptureSession>
#include <QQmlProperty>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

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

    /// Taps the shop logo whose picture is `file` among the shown shop links.
    bool clickShopLogo(const QString& file)
    {
        // The logos are a repeater's items: child items, not QObject children.
        QQuickItem* found = nullptr;
        walkItems(app.shown(QStringLiteral("shopLinks")), [&](QQuickItem* logo) {
            if (logo->property("source").toString().endsWith(file))
                found = logo;
        });
        return found && app.click(found);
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
        return app.waitForShown(name) && app.bringIntoView(app.shown(name)) && app.click(name);
    }

    /// Drug 1 of the world and its first product, which holds the sample patient's photos
    /// and note.
    static constexpr qint64 drugId = 1;
    const sample::json::object& theProduct()
    {
        for (const sample::json::value& product : app.world().list("products"))
            if (sample::optionalIdOf(product.as_object(), "drug") == drugId)
                return product.as_object();
        qFatal("the world has no product of drug %lld", drugId);
    }
    QString upc() { return sample::textOf(theProduct(), "upc"); }
    const sample::json::object& patientRecord()
    {
        return *app.world().find("patients", patientId());
    }
    /// The ids of the patient's photos of the product, in their order.
    QList<qint64> photoIds()
    {
        QList<qint64> ids;
        for (const sample::json::value& photo : patientRecord().at("photos").as_array())
            if (sample::idOf(photo.as_object(), "product") == sample::idOf(theProduct()))
                ids.append(sample::idOf(photo.as_object()));
        return ids;
    }
    /// The patient's note of the product; empty without one.
    QString note()
    {
        for (const sample::json::value& note : patientRecord().at("notes").as_array())
            if (sample::idOf(note.as_object(), "product") == sample::idOf(theProduct()))
                return sample::textOf(note.as_object(), "note");
        return {};
    }

    /// Opens drug 1 and its first product.
    bool openTheFirstProduct(const QString& shots)
    {
        if (!app.innerRouter()->pushNamed(
                QStringLiteral("DrugDetailsRoute"), { { "drugId", drugId } }))
            return false;
        if (!app.waitForRoute(QStringLiteral("DrugProductListMobileRoute")))
            return false;
        const QString row = sample::textOf(theProduct(), "name") + u' ' + upc();
        if (!app.waitForText(row))
            return false;
        app.shot(shots + QStringLiteral("_list"));
        return app.clickText(row) && app.waitForTop(QStringLiteral("DrugProductDetailsMobileRoute"))
            && app.waitForShown(QStringLiteral("productName"));
    }

    /// The world's answer to the product page's last read of the product's details.
    boost::json::object productAnswer()
    {
        // The path as sent may keep the client's doubled slash or not.
        const QString path = QStringLiteral("/api/v1/mobile/drugs/products/%1/").arg(upc());
        std::optional<RecordedRequest> read;
        for (const RecordedRequest& request : app.server().requests())
            if (QString(request.path).replace(QStringLiteral("//"), QStringLiteral("/")) == path)
                read = request;
        if (!read)
            return {};
        return boost::json::parse(app.worldAnswer(*read).body.toStdString()).as_object();
    }

    /// Waits until no popup of `type` shows, its closing included (until then it takes the
    /// taps).
    bool popupGone(const char* type)
    {
        return QTest::qWaitFor(
            [&] {
                const QList<QObject*> objects = app.window()->findChildren<QObject*>();
                return std::ranges::none_of(objects, [&](const QObject* object) {
                    return isOfType(object, type) && object->property("visible").toBool();
                });
            },
            AppSession::patience);
    }

    /// The address of the photo shown in the strip.
    QString stripPhoto() const
    {
        QQuickItem* photo = app.shown(QStringLiteral("currentPhoto"));
        return photo ? photo->property("url").toString() : QString();
    }
    static QString photoFile(qint64 id) { return QStringLiteral("/media/photos/%1.png").arg(id); }

    /// The labels of the open more-actions sheet, top to bottom.
    QStringList sheetEntries() const
    {
        QStringList labels;
        QQuickItem* sheet = app.popupContent("ProductDetailsMoreBottomSheet");
        if (!sheet)
            return labels;
        walkItems(sheet, [&](QQuickItem* item) {
            if (item->objectName() == u"sheetEntry" && item->isVisible())
                walkItems(item, [&](QQuickItem* text) {
                    if (text->inherits("QQuickText"))
                        labels << text->property("text").toString();
                });
        });
        return labels;
    }

    /// Taps the sheet's entry labelled `label`.
    bool chooseInSheet(const QString& label)
    {
        QQuickItem* sheet = app.popupContent("ProductDetailsMoreBottomSheet");
        QQuickItem* found = nullptr;
        if (sheet)
            walkItems(sheet, [&](QQuickItem* item) {
                if (!found && item->objectName() == u"sheetEntry")
                    walkItems(item, [&](QQuickItem* text) {
                        if (text->inherits("QQuickText") && text->property("text") == label)
                            found = item;
                    });
            });
        return found && app.click(found);
    }

    /// Opens the more-actions sheet and waits for `entries`.
    bool sheetOffers(const QStringList& entries)
    {
        if (!clickInView(QStringLiteral("moreActionsButton"))
            || !app.waitForPopup("ProductDetailsMoreBottomSheet"))
            return false;
        const bool offered
            = QTest::qWaitFor([&] { return sheetEntries() == entries; }, AppSession::patience);
        if (!offered)
            qWarning() << "the sheet offers" << sheetEntries() << "not" << entries;
        return offered;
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
        app.shot(shots + QStringLiteral("_details"));

        // A vendor of the product, then the shop searches, then all vendors again.
        const qint64 vendorId = sample::idOf(theProduct().at("offers").at(0).as_object(), "vendor");
        const QString vendor = sample::textOf(*app.world().find("vendors", vendorId), "name");
        QVERIFY(pickVendorTab(vendor));
        QVERIFY(app.waitForShown(QStringLiteral("productName")));
        QVERIFY(pickVendorTab(QStringLiteral("Other")));
        QVERIFY(app.waitForShown(QStringLiteral("shopLinks")));
        app.shot(shots + QStringLiteral("_shops"));
        QVERIFY(app.waitForText(QStringLiteral("Please choose resource to search product")));
        QVERIFY(clickShopLogo(QStringLiteral("logo_amazon.png")));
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
        const QList<qint64> before = photoIds();
        QVERIFY(clickInView(QStringLiteral("galleryButton")));
        QTRY_COMPARE_WITH_TIMEOUT(photoIds().size(), before.size() + 1, AppSession::patience);
        QCOMPARE(photoIds().mid(0, before.size()), before);
        QCOMPARE(capture.sources.last(), QStringLiteral("gallery"));
        QVERIFY(app.waitForShown(QStringLiteral("photoStrip")));
        app.shot(shots + QStringLiteral("_photos"));

        // Viewed full screen, then deleted after the confirmation.
        const qint64 shownId = photoIds().first();
        QVERIFY(clickInView(QStringLiteral("currentPhoto")));
        QVERIFY(app.waitForShown(QStringLiteral("imageViewer")));
        QVERIFY(app.waitForShown(QStringLiteral("gallery")));
        // The gallery bounces on every platform (Flickable.DragAndOvershootBounds).
        QCOMPARE(app.shown(QStringLiteral("gallery"))->property("boundsBehavior").toInt(), 3);
        app.shot(shots + QStringLiteral("_viewer"));
        QVERIFY(app.click(QStringLiteral("deletePhotoButton")));
        QVERIFY(app.waitForShown(QStringLiteral("deleteButton")));
        QVERIFY(app.click(QStringLiteral("deleteButton")));
        QTRY_COMPARE_WITH_TIMEOUT(photoIds().size(), before.size(), AppSession::patience);
        QVERIFY(!photoIds().contains(shownId));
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
        QTRY_COMPARE_WITH_TIMEOUT(this->note(), note, AppSession::patience);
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
        const QList<qint64> photos = photoIds();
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
        QTRY_COMPARE_WITH_TIMEOUT(photoIds().size(), photos.size() - 1, AppSession::patience);
        QCOMPARE(photoIds(), photos.mid(1));
        QVERIFY(app.waitForGone(QStringLiteral("deleteButton")));
        QVERIFY(app.click(QStringLiteral("viewerBackButton")));
        QVERIFY(app.waitForGone(QStringLiteral("imageViewer")));

        QVERIFY(app.signOut());
        QCOMPARE(app.errorsShown(), QStringList());
    }

    // A photo stepped to with the strip's arrow opens the viewer on that photo, shown (not
    // only current) once the viewer has its size, and its delete removes that photo.
    void theViewerOpensOnAPhotoSteppedTo()
    {
        app.resize(400, 800);
        QVERIFY(app.signIn(QStringLiteral("Patient")));
        QVERIFY(openTheFirstProduct(QStringLiteral("products_viewer_stepped")));
        // The tests before may have deleted photos: two at least, added from the gallery.
        while (photoIds().size() < 2) {
            const qsizetype before = photoIds().size();
            QVERIFY(clickInView(QStringLiteral("galleryButton")));
            QTRY_COMPARE_WITH_TIMEOUT(photoIds().size(), before + 1, AppSession::patience);
        }
        const QList<qint64> photos = photoIds();
        QVERIFY(clickInView(QStringLiteral("nextPhoto")));
        QVERIFY(clickInView(QStringLiteral("currentPhoto")));
        QVERIFY(app.waitForShown(QStringLiteral("gallery")));
        QVERIFY(app.settle());
        QQuickItem* gallery = app.shown(QStringLiteral("gallery"));
        QVERIFY(gallery);
        const auto pageShown = [gallery] {
            const qreal width = gallery->width();
            return width > 0 ? qRound(gallery->property("contentX").toReal() / width) : -1;
        };
        QTRY_COMPARE_WITH_TIMEOUT(pageShown(), 1, AppSession::patience);
        // It stays there: nothing moves it back to the first photo afterwards.
        QTest::qWait(1500);
        QCOMPARE(pageShown(), 1);
        QCOMPARE(galleryIndex(), 1);
        app.shot(QStringLiteral("products_viewer_stepped_400"));

        QVERIFY(app.click(QStringLiteral("deletePhotoButton")));
        QVERIFY(app.waitForShown(QStringLiteral("deleteButton")));
        QVERIFY(app.click(QStringLiteral("deleteButton")));
        QTRY_COMPARE_WITH_TIMEOUT(photoIds().size(), photos.size() - 1, AppSession::patience);
        QVERIFY(!photoIds().contains(photos.at(1)));
        QVERIFY(photoIds().contains(photos.at(0)));
        QVERIFY(app.waitForGone(QStringLiteral("deleteButton")));
        if (app.shown(QStringLiteral("viewerBackButton")))
            QVERIFY(app.click(QStringLiteral("viewerBackButton")));
        QVERIFY(app.waitForGone(QStringLiteral("imageViewer")));
        QVERIFY(app.signOut());
        QCOMPARE(app.errorsShown(), QStringList());
    }

    // The product's picture opens full screen and closes with its back button; "View
    // Product" and each offer open the shop's page that the back end gives for them.
    void thePictureTheLinkAndTheOffers()
    {
        app.resize(400, 800);
        QVERIFY(app.signIn(QStringLiteral("Patient")));
        QVERIFY(openTheFirstProduct(QStringLiteral("products_offers")));
        QVERIFY(clickInView(QStringLiteral("productPicture")));
        QVERIFY(app.waitForPopup("SingleImageDialog"));
        QVERIFY(app.waitForShown(QStringLiteral("singleImageViewer")));
        app.shot(QStringLiteral("products_single_image"));
        QVERIFY(app.click(QStringLiteral("viewerBackButton")));
        QVERIFY(popupGone("SingleImageDialog"));

        const boost::json::object answer = productAnswer();
        QVERIFY(!answer.empty());
        QVERIFY(clickInView(QStringLiteral("productLink")));
        QTRY_COMPARE_WITH_TIMEOUT(browser.opened.size(), 1, AppSession::patience);
        QCOMPARE(browser.opened.takeFirst(), QUrl(sample::textOf(answer, "url")));
        const boost::json::array& prices = answer.at("prices").as_array();
        QVERIFY(prices.size() >= 2);
        for (const boost::json::value& price : prices) {
            QQuickItem* vendor = nullptr;
            walkItems(app.shown(QStringLiteral("offers")), [&](QQuickItem* item) {
                if (!vendor && item->isVisible()
                    && item->property("text").toString()
                        == sample::textOf(price.as_object(), "vendor"))
                    vendor = item;
            });
            QVERIFY(app.bringIntoView(vendor));
            QVERIFY(app.click(vendor));
            QTRY_COMPARE_WITH_TIMEOUT(browser.opened.size(), 1, AppSession::patience);
            QCOMPARE(browser.opened.takeFirst(), QUrl(sample::textOf(price.as_object(), "url")));
        }
        QCOMPARE(app.errorsShown(), QStringList());
    }

    // The strip's arrows step through the photos and stop at either end; the viewer's delete
    // asks first ("Cancel" keeps the photo and sends nothing), and after a deletion the
    // strip shows a photo that is still there.
    void theStripsArrowsAndTheViewersDelete()
    {
        // Three photos at least, the last ones added through the picker's stand-in.
        while (photoIds().size() < 3) {
            const qsizetype before = photoIds().size();
            QVERIFY(clickInView(QStringLiteral("galleryButton")));
            QTRY_COMPARE_WITH_TIMEOUT(photoIds().size(), before + 1, AppSession::patience);
        }
        const QList<qint64> photos = photoIds();
        QTRY_VERIFY_WITH_TIMEOUT(
            stripPhoto().endsWith(photoFile(photos.at(0))), AppSession::patience);
        QVERIFY(clickInView(QStringLiteral("previousPhoto")));
        QVERIFY(app.settle());
        QVERIFY(stripPhoto().endsWith(photoFile(photos.at(0))));
        for (qsizetype at = 1; at < photos.size(); ++at) {
            QVERIFY(app.click(QStringLiteral("nextPhoto")));
            QTRY_VERIFY_WITH_TIMEOUT(
                stripPhoto().endsWith(photoFile(photos.at(at))), AppSession::patience);
        }
        QVERIFY(app.click(QStringLiteral("nextPhoto")));
        QVERIFY(app.settle());
        QVERIFY(stripPhoto().endsWith(photoFile(photos.last())));
        app.shot(QStringLiteral("products_strip_last"));

        // Back to the first photo, which the viewer opens on: a delete cancelled, then
        // confirmed.
        for (qsizetype at = photos.size() - 2; at >= 0; --at) {
            QVERIFY(app.click(QStringLiteral("previousPhoto")));
            QTRY_VERIFY_WITH_TIMEOUT(
                stripPhoto().endsWith(photoFile(photos.at(at))), AppSession::patience);
        }
        QVERIFY(app.click(QStringLiteral("currentPhoto")));
        QVERIFY(app.waitForShown(QStringLiteral("gallery")));
        QTRY_COMPARE_WITH_TIMEOUT(galleryIndex(), 0, AppSession::patience);
        app.server().clearRequests();
        QVERIFY(app.click(QStringLiteral("deletePhotoButton")));
        QVERIFY(app.waitForShown(QStringLiteral("cancelButton")));
        app.shot(QStringLiteral("products_delete_confirmation"));
        QVERIFY(app.click(QStringLiteral("cancelButton")));
        QVERIFY(app.waitForGone(QStringLiteral("deleteButton")));
        QVERIFY(app.shown(QStringLiteral("imageViewer")));
        QCOMPARE(galleryIndex(), 0);
        QCOMPARE(photoIds(), photos);
        for (const RecordedRequest& request : app.server().requests())
            QVERIFY2(request.method != "DELETE", qPrintable(request.path));
        QVERIFY(app.click(QStringLiteral("deletePhotoButton")));
        QVERIFY(app.waitForShown(QStringLiteral("deleteButton")));
        QVERIFY(app.click(QStringLiteral("deleteButton")));
        QTRY_COMPARE_WITH_TIMEOUT(photoIds(), photos.mid(1), AppSession::patience);
        QVERIFY(app.waitForGone(QStringLiteral("deleteButton")));
        QVERIFY(app.click(QStringLiteral("viewerBackButton")));
        QVERIFY(app.waitForGone(QStringLiteral("imageViewer")));
        QVERIFY(popupGone("ProductImageDialog"));

        // The strip stood on the deleted photo: it shows the one now first, and the arrows
        // go on from there to the last.
        const QList<qint64> left = photoIds();
        QTRY_VERIFY_WITH_TIMEOUT(
            stripPhoto().endsWith(photoFile(left.first())), AppSession::patience);
        for (qsizetype at = 1; at < left.size(); ++at) {
            QVERIFY(app.click(QStringLiteral("nextPhoto")));
            QTRY_VERIFY_WITH_TIMEOUT(
                stripPhoto().endsWith(photoFile(left.at(at))), AppSession::patience);
        }
        QVERIFY(app.click(QStringLiteral("nextPhoto")));
        QVERIFY(app.settle());
        QVERIFY(stripPhoto().endsWith(photoFile(left.last())));
        QCOMPARE(app.errorsShown(), QStringList());
    }

    // A drug's page asks for its products as it opens and again once the vendor tabs have
    // their vendors: the rows show with the first answer while the second is on its way.
    void aDrugsProductsShowWithTheFirstOfTheirTwoAnswers()
    {
        app.resize(400, 800);
        QVERIFY(app.signIn(QStringLiteral("Doctor")));
        const QString listPath = QStringLiteral("/api/v1/mobile/drugs/%1/products/").arg(drugId);
        const auto held = std::make_shared<QList<std::pair<RecordedRequest, FixtureReply>>>();
        app.server().onDeferred(
            "GET", listPath, [held](const RecordedRequest& r, FixtureReply reply) {
                held->append({ r, reply });
            });
        QVERIFY(app.innerRouter()->pushNamed(
            QStringLiteral("DrugDetailsRoute"), { { "drugId", drugId } }));
        QTRY_COMPARE_WITH_TIMEOUT(held->size(), 2, AppSession::patience);
        for (const auto& [request, reply] : *held)
            QCOMPARE(request.rawQuery, QByteArray("page_size=25&page=1"));

        held->at(0).second.send(app.worldAnswer(held->at(0).first));
        QVERIFY(app.waitForText(sample::textOf(theProduct(), "name") + u' ' + upc()));
        app.shot(QStringLiteral("products_first_answer"));
        held->at(1).second.send(app.worldAnswer(held->at(1).first));
        app.server().off("GET", listPath);
        QVERIFY(app.settle());
        QVERIFY(app.shownWithText(sample::textOf(theProduct(), "name") + u' ' + upc()));
        QCOMPARE(held->size(), 2);
        QVERIFY(app.signOut());
        QCOMPARE(app.errorsShown(), QStringList());
    }

    // The list's shop tab searches the shops for the drug's name.
    void theListsShopTabSearchesForTheDrug()
    {
        app.resize(1200, 800);
        QVERIFY(app.signIn(QStringLiteral("Doctor")));
        QVERIFY(app.innerRouter()->pushNamed(
            QStringLiteral("DrugDetailsRoute"), { { "drugId", drugId } }));
        const QString row = sample::textOf(theProduct(), "name") + u' ' + upc();
        QVERIFY(app.waitForText(row));
        QVERIFY(!app.shown(QStringLiteral("shopLinks")));
        // How far below the vendor strip the first row stands.
        const auto rowGap = [&] {
            QQuickItem* tabs = app.shown(QStringLiteral("vendorTabs"));
            QQuickItem* first = app.shownWithText(row);
            return tabs && first ? first->mapToScene(QPointF(0, 0)).y()
                    - tabs->mapToScene(QPointF(0, tabs->height())).y()
                                 : -1.0;
        };
        const qreal gapBefore = rowGap();
        QVERIFY(gapBefore >= 0 && gapBefore < 60);

        QVERIFY(pickVendorTab(QStringLiteral("Other")));
        QVERIFY(app.waitForShown(QStringLiteral("shopLinks")));
        app.shot(QStringLiteral("products_list_shops"));
        QVERIFY(clickShopLogo(QStringLiteral("logo_amazon.png")));
        QTRY_COMPARE_WITH_TIMEOUT(browser.opened.size(), 1, AppSession::patience);
        const QString drugName = sample::textOf(*app.world().find("drugs", drugId), "name");
        QCOMPARE(
            QUrlQuery(browser.opened.takeFirst()).queryItemValue(QStringLiteral("k")), drugName);
        // "All" brings the rows back where they stood, with no room left for the links.
        QVERIFY(pickVendorTab(QStringLiteral("All")));
        QVERIFY(app.waitForText(row));
        QVERIFY(!app.shown(QStringLiteral("shopLinks")));
        QTRY_COMPARE_WITH_TIMEOUT(rowGap(), gapBefore, AppSession::patience);
        app.shot(QStringLiteral("products_list_after_shops"));
        QVERIFY(app.signOut());
        QCOMPARE(app.errorsShown(), QStringList());
    }

    // The more-actions sheet: "Cancel" closes it and stays; "Drugs Interaction" opens the
    // interaction check of the product's drug. A patient is offered the watchlists too; a
    // clinician and a guest are not.
    void theMoreActionsSheet_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("Patient") << QStringLiteral(
            "Patient") << QStringList { "Drugs Interaction", "Add To Watchlist", "Cancel" };
        QTest::newRow("Doctor") << QStringLiteral("Doctor")
                                << QStringList { "Drugs Interaction", "Cancel" };
        QTest::newRow("Guest") << QStringLiteral("Guest")
                               << QStringList { "Drugs Interaction", "Cancel" };
    }
    // The application's own picker (no stand-in) opens in the user's pictures folder, or
    // at home where there is none, not in whatever folder the program was started from.
    void theGalleryOpensInThePicturesFolder_data()
    {
        QTest::addColumn<bool>("withPictures");
        QTest::newRow("pictures") << true;
        QTest::newRow("no pictures folder") << false;
    }
    void theGalleryOpensInThePicturesFolder()
    {
        QFETCH(bool, withPictures);
        const QString pictures = QDir::home().filePath(QStringLiteral("Pictures"));
        QVERIFY(withPictures ? QDir().mkpath(pictures) : QDir(pictures).removeRecursively());
        PhotoCaptures::install(nullptr);
        const auto reinstall = qScopeGuard([this] { PhotoCaptures::install(&capture); });
        app.resize(1200, 800);
        QVERIFY(app.signIn(QStringLiteral("Patient")));
        QVERIFY(openTheFirstProduct(QStringLiteral("products_picker")));
        QVERIFY(clickInView(QStringLiteral("galleryButton")));
        QObject* picker = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (QObject* object : app.window()->findChildren<QObject*>())
                    if (object->inherits("QQuickFileDialogImpl")
                        && object->property("opened").toBool())
                        picker = object;
                return picker != nullptr;
            }(),
            AppSession::patience);
        QCOMPARE(picker->property("currentFolder").toUrl(),
            QUrl::fromLocalFile(withPictures ? pictures : QDir::homePath()));
        app.shot(QStringLiteral("products_picker_1200"));
        QTest::keyClick(app.window(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!picker->property("visible").toBool(), AppSession::patience);
        QVERIFY(app.waitForShown(QStringLiteral("galleryButton")));
    }

    void theMoreActionsSheet()
    {
        QFETCH(QString, user);
        QFETCH(QStringList, entries);
        app.resize(400, 800);
        QVERIFY(app.enterAs(user));
        QVERIFY(openTheFirstProduct(QStringLiteral("products_sheet_") + user));
        QVERIFY(sheetOffers(entries));
        app.shot(QStringLiteral("products_sheet_") + user);
        QVERIFY(chooseInSheet(QStringLiteral("Cancel")));
        QVERIFY(popupGone("ProductDetailsMoreBottomSheet"));
        QCOMPARE(app.topRoute(), QStringLiteral("DrugProductDetailsMobileRoute"));

        QVERIFY(sheetOffers(entries));
        QVERIFY(chooseInSheet(QStringLiteral("Drugs Interaction")));
        QVERIFY(app.waitForRoute(QStringLiteral("DdiRoute")));
        const QString drugName = sample::textOf(*app.world().find("drugs", drugId), "name");
        QVERIFY(app.waitForText(drugName));
        QCOMPARE(app.errorsShown(), QStringList());
    }
};

ZQV_APP_SESSION_MAIN(ProductPagesClickThroughTest)

#include "product_pages_click_through_test.moc"
