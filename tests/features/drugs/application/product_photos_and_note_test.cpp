#include "core/blocs/holder_ptr.h"
#include "core/errors/error_handler.h"
#include "core/errors/error_services.h"
#include "features/drugs/application/blocs/drug_product_details/drug_product_details_bloc.h"
#include "features/drugs/application/blocs/drug_vendors/drug_vendors_bloc.h"
#include "features/drugs/application/blocs/product_images/product_images_bloc.h"
#include "features/drugs/application/blocs/product_note/product_note_bloc.h"
#include "features/drugs/data/api/drug_products_client.h"
#include "features/drugs/data/files/captured_photos.h"
#include "features/patients/data/api/patients_client.h"
#include "support/await_task.h"
#include "support/close_and_drain.h"
#include "support/recording_error_handler.h"
#include "support/signed_in_backend.h"
#include "support/test_main.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

using zqv::test::RecordingErrorHandler;

// A product page's holders over the sample back end: the product of the sample's first
// photos, its vendor and details holders, and the patient whose photos and note they are.
struct ProductPage {
    SignedInBackend session;
    std::shared_ptr<DrugProductsClientImpl> products
        = std::make_shared<DrugProductsClientImpl>(&session.http);
    std::shared_ptr<PatientsClientImpl> patients
        = std::make_shared<PatientsClientImpl>(&session.http);
    HolderPtr<DrugVendorsBloc> vendors = own(new DrugVendorsBloc(products));
    HolderPtr<DrugProductDetailsBloc> details
        = own(new DrugProductDetailsBloc(products, vendors.get()));
    qint64 patientId = PatientsBackend::firstPatientId;
    QString upc = session.backend.patients().sampleUpcs().first();

    void loadProduct(const QString& code)
    {
        details->add(DrugProductDetailsLoadDrugProduct { std::nullopt, code });
        spinUntil(
            [&] { return std::holds_alternative<DrugProductDetailsLoaded>(details->state()); });
    }
    QString photosPath() const
    {
        return QStringLiteral("/api/v1/mobile/patients/%1/products/%2/images/")
            .arg(patientId)
            .arg(upc);
    }
    QString notePath(const QString& code) const
    {
        return QStringLiteral("/api/v1/mobile/patients/%1/products/%2/note/")
            .arg(patientId)
            .arg(code);
    }
    QList<ProductImage> stored() const { return session.backend.patients().images(patientId, upc); }
};

template <class Case, class State> bool holds(const State& state)
{
    return std::holds_alternative<Case>(state);
}

QList<ProductImage> imagesOf(const ProductImagesState& state)
{
    return std::get<ProductImagesLoaded>(state).images;
}

} // namespace

class ProductPhotosAndNoteTest : public QObject {
    Q_OBJECT

    RecordingErrorHandler m_errors;
    QTemporaryDir m_files;

    /// A picture file whose name holds a quote and a line break, which the form escapes.
    QString pictureFile(const QByteArray& bytes)
    {
        const QString path = m_files.filePath(QStringLiteral("shelf \"left\"\r\nside.png"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(bytes);
        return path;
    }

private Q_SLOTS:
    void init()
    {
        m_errors.shown.clear();
        provideFailureServices({ &m_errors, nullptr });
    }
    void cleanup() { provideFailureServices({}); }

    void photosFollowTheProductThenUploadAndDelete()
    {
        ProductPage page;
        QVERIFY(page.session.ok());
        // Made over a loaded product, the holder reads at once.
        page.loadProduct(page.upc);
        const auto photos = own(
            new ProductImagesBloc(page.patientId, page.patients, page.details.get(), page.upc));
        spinUntil([&] { return holds<ProductImagesLoaded>(photos->state()); });
        QCOMPARE(imagesOf(photos->state()), page.stored());
        QCOMPARE(page.stored().size(), 2);

        // Each new load of the product reads them again.
        page.session.server.clearRequests();
        page.vendors->add(
            DrugVendorsVendorSelected { DrugProductVendor { otherVendorId, "Other" } });
        page.vendors->add(DrugVendorsVendorSelected {});
        QVERIFY(holds<DrugProductDetailsLoading>(page.details->state()));
        spinUntil([&] { return page.session.server.requestsTo(page.photosPath()).size() == 1; });
        spinUntil([&] { return holds<ProductImagesLoaded>(photos->state()); });

        // An upload sends the one form part "file" with the name escaped, then reads again.
        const QByteArray bytes("\x89PNG\r\n\x1a\n not really a picture \r\n--", 32);
        page.session.server.clearRequests();
        photos->add(ProductImagesAddImage { pictureFile(bytes) });
        QVERIFY(holds<ProductImagesInProgress>(photos->state()));
        spinUntil([&] { return page.session.server.requestsTo(page.photosPath()).size() == 2; });
        spinUntil([&] { return holds<ProductImagesLoaded>(photos->state()); });
        const auto sent = page.session.server.requestsTo(page.photosPath());
        QCOMPARE(sent.at(0).method, QByteArray("POST"));
        QCOMPARE(sent.at(1).method, QByteArray("GET"));
        const QByteArray type = sent.at(0).header("content-type");
        const QByteArray boundary = type.mid(type.indexOf("boundary=") + 9);
        QCOMPARE(sent.at(0).body,
            "--" + boundary
                + "\r\nContent-Disposition: form-data; name=\"file\"; "
                  "filename=\"shelf %22left%22%0D%0Aside.png\"\r\n"
                  "Content-Type: application/octet-stream\r\n\r\n"
                + bytes + "\r\n--" + boundary + "--\r\n");
        QCOMPARE(imagesOf(photos->state()).size(), 3);
        QCOMPARE(imagesOf(photos->state()), page.stored());

        // A deletion shows the rest at once, without reading again.
        const ProductImage first = imagesOf(photos->state()).first();
        page.session.server.clearRequests();
        photos->add(ProductImagesDeleteImage { first.id });
        spinUntil([&] { return holds<ProductImagesLoaded>(photos->state()); });
        QCOMPARE(page.session.server.requests().size(), 1);
        QCOMPARE(page.session.server.requests().first().method, QByteArray("DELETE"));
        QCOMPARE(imagesOf(photos->state()).size(), 2);
        QVERIFY(!imagesOf(photos->state()).contains(first));
        QCOMPARE(imagesOf(photos->state()), page.stored());
        QVERIFY(m_errors.shown.isEmpty());
    }

    void aPhotoAddedWhileReadingIsUploadedAfterwards()
    {
        ProductPage page;
        QVERIFY(page.session.ok());
        std::optional<FixtureReply> held;
        page.session.server.onDeferred("GET", page.photosPath(),
            [&](const RecordedRequest&, FixtureReply reply) { held = reply; });
        const auto photos = own(
            new ProductImagesBloc(page.patientId, page.patients, page.details.get(), page.upc));
        page.loadProduct(page.upc);
        spinUntil([&] { return held.has_value(); });
        QVERIFY(holds<ProductImagesInProgress>(photos->state()));

        // While the photos are read a deletion is dropped, but a new photo waits.
        photos->add(ProductImagesDeleteImage { page.stored().first().id });
        photos->add(ProductImagesAddImage { pictureFile("photo") });
        std::exchange(held, std::nullopt)->send(FixtureResponse::json("[]"));
        spinUntil([&] {
            return !page.session.server.requestsTo(page.photosPath()).isEmpty()
                && page.session.server.requestsTo(page.photosPath()).last().method == "POST";
        });
        spinUntil([&] { return held.has_value(); });
        held->send(FixtureResponse::json(toJsonText(page.stored())));
        spinUntil([&] { return holds<ProductImagesLoaded>(photos->state()); });

        QCOMPARE(page.stored().size(), 3); // nothing deleted, one added
        QCOMPARE(imagesOf(photos->state()), page.stored());
        QStringList methods;
        for (const RecordedRequest& r : page.session.server.requestsTo(page.photosPath()))
            methods << QString::fromLatin1(r.method);
        QCOMPARE(methods, (QStringList { "GET", "POST", "GET" }));
    }

    void aFailedUploadIsShownAndTheListReadAgain()
    {
        ProductPage page;
        QVERIFY(page.session.ok());
        page.loadProduct(page.upc);
        const auto photos = own(
            new ProductImagesBloc(page.patientId, page.patients, page.details.get(), page.upc));
        spinUntil([&] { return holds<ProductImagesLoaded>(photos->state()); });
        page.session.server.on("POST", page.photosPath(),
            FixtureResponse::json(R"({"file":["The picture is too large."]})", 413));
        photos->add(ProductImagesAddImage { pictureFile("photo") });
        spinUntil([&] { return page.session.server.requestsTo(page.photosPath()).size() == 3; });
        spinUntil([&] { return holds<ProductImagesLoaded>(photos->state()); });
        QCOMPARE(m_errors.shown.size(), 1);
        QCOMPARE(m_errors.shown.first().messages, QList<QString> { "The picture is too large." });
        QCOMPARE(imagesOf(photos->state()).size(), 2);
    }

    // A camera picture's file goes once its upload has ended, whatever the back end said; a
    // picture the user picked from their own files stays.
    void aCapturedPhotosFileGoesOnceItsUploadHasEnded_data()
    {
        QTest::addColumn<int>("refusedWith"); // 0: accepted
        QTest::newRow("accepted") << 0;
        QTest::newRow("refused") << 413;
    }
    void aCapturedPhotosFileGoesOnceItsUploadHasEnded()
    {
        QFETCH(int, refusedWith);
        ProductPage page;
        QVERIFY(page.session.ok());
        page.loadProduct(page.upc);
        const auto photos = own(
            new ProductImagesBloc(page.patientId, page.patients, page.details.get(), page.upc));
        spinUntil([&] { return holds<ProductImagesLoaded>(photos->state()); });
        if (refusedWith)
            page.session.server.on("POST", page.photosPath(),
                FixtureResponse::json(R"({"detail":"Not now."})", refusedWith));

        const QString captured = CapturedPhotos::shared().newFile(QStringLiteral("png"));
        QFile file(captured);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("photo");
        file.close();
        photos->add(ProductImagesAddImage { captured });
        spinUntil([&] { return page.session.server.requestsTo(page.photosPath()).size() == 3; });
        spinUntil([&] { return holds<ProductImagesLoaded>(photos->state()); });
        QCOMPARE(page.session.server.requestsTo(page.photosPath()).at(1).method, "POST");
        QVERIFY(!QFile::exists(captured));

        const QString picked = pictureFile("picked");
        photos->add(ProductImagesAddImage { picked });
        spinUntil([&] { return page.session.server.requestsTo(page.photosPath()).size() == 5; });
        spinUntil([&] { return holds<ProductImagesLoaded>(photos->state()); });
        QVERIFY(QFile::exists(picked));
    }

    void aCapturedPhotoDroppedUnsentGoesToo()
    {
        ProductPage page;
        QVERIFY(page.session.ok());
        std::optional<FixtureReply> held;
        page.session.server.onDeferred("GET", page.photosPath(),
            [&](const RecordedRequest&, FixtureReply reply) { held = reply; });
        auto photos = own(
            new ProductImagesBloc(page.patientId, page.patients, page.details.get(), page.upc));
        page.loadProduct(page.upc);
        spinUntil([&] { return held.has_value(); });

        // Waiting for the read when its page closes.
        const QString captured = CapturedPhotos::shared().newFile(QStringLiteral("jpg"));
        QFile file(captured);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        photos->add(ProductImagesAddImage { captured });
        QCoreApplication::processEvents();
        QVERIFY(QFile::exists(captured));
        const std::array<QPointer<QObject>, 1> closing { photos.get() };
        photos.reset();
        QVERIFY(!QFile::exists(captured));
        held->send(FixtureResponse::json("[]"));
        drainClosed(closing); // the late answer ends its handler
        QCOMPARE(page.session.server.requestsTo(page.photosPath()).size(), 1);
    }

    void aMissingNoteIsEmptyAndTheFirstSaveStoresIt()
    {
        ProductPage page;
        QVERIFY(page.session.ok());
        // A product of no sample note.
        const QString code = page.session.backend.drugs().sampleBarcodes().vendorProductWithoutDrug;
        QVERIFY(!page.session.backend.patients().note(page.patientId, code));
        auto note = own(new ProductNoteBloc(page.patientId, page.patients, page.details.get()));
        // Before the note is loaded, edits and saves are dropped.
        note->add(ProductNoteChangeText { QStringLiteral("too early") });
        note->add(ProductNoteSave { code });
        page.loadProduct(code);
        spinUntil([&] { return holds<ProductNoteLoaded>(note->state()); });
        QCOMPARE(
            std::get<ProductNoteLoaded>(note->state()), (ProductNoteLoaded { QString(), code }));
        QVERIFY(m_errors.shown.isEmpty());

        note->add(ProductNoteSave { code });
        spinUntil([&] { return page.session.server.requestsTo(page.notePath(code)).size() == 2; });
        const RecordedRequest put = page.session.server.requestsTo(page.notePath(code)).last();
        QCOMPARE(put.method, QByteArray("PUT"));
        QCOMPARE(put.body, QByteArray(R"({"drugNote":""})"));
        spinUntil(
            [&] { return page.session.backend.patients().note(page.patientId, code).has_value(); });
        QCOMPARE(page.session.backend.patients().note(page.patientId, code)->note, QString());
        closeAndDrain(note); // its answer handled
    }

    void anUnsavedNoteSurvivesAReloadOfTheSameProduct()
    {
        ProductPage page;
        QVERIFY(page.session.ok());
        const auto note
            = own(new ProductNoteBloc(page.patientId, page.patients, page.details.get()));
        page.loadProduct(page.upc);
        spinUntil([&] { return holds<ProductNoteLoaded>(note->state()); });
        const QString stored = page.session.backend.patients().note(page.patientId, page.upc)->note;
        QCOMPARE(std::get<ProductNoteLoaded>(note->state()).noteText, stored);

        note->add(ProductNoteChangeText { QStringLiteral("Half a tablet") });
        note->add(ProductNoteChangeText { QStringLiteral("Half a tablet at night") });
        // The vendor tabs reload the product without being asked to.
        page.vendors->add(DrugVendorsVendorSelected { page.session.backend.drugs().data().vendor(
            std::get<DrugProductDetailsLoaded>(page.details->state()).drug.vendors.first()) });
        spinUntil([&] { return holds<DrugProductDetailsLoaded>(page.details->state()); });
        QCoreApplication::processEvents();
        QCOMPARE(std::get<ProductNoteLoaded>(note->state()),
            (ProductNoteLoaded { QStringLiteral("Half a tablet at night"), page.upc }));

        // Saved, the next reload reads the stored note again.
        note->add(ProductNoteSave { page.upc });
        spinUntil([&] {
            return page.session.backend.patients().note(page.patientId, page.upc)->note
                == QStringLiteral("Half a tablet at night");
        });
        page.session.server.clearRequests();
        page.vendors->add(DrugVendorsVendorSelected {});
        spinUntil(
            [&] { return page.session.server.requestsTo(page.notePath(page.upc)).size() == 1; });
        spinUntil([&] { return holds<ProductNoteLoaded>(note->state()); });
        QCOMPARE(std::get<ProductNoteLoaded>(note->state()).noteText,
            QStringLiteral("Half a tablet at night"));

        // Another product shows its own note, whatever was typed before.
        note->add(ProductNoteChangeText { QStringLiteral("unsaved") });
        const QString other = page.session.backend.patients().sampleUpcs().at(1);
        page.loadProduct(other);
        spinUntil([&] {
            const auto* loaded = std::get_if<ProductNoteLoaded>(&note->state());
            return loaded && loaded->upc == other;
        });
        QCOMPARE(std::get<ProductNoteLoaded>(note->state()).noteText,
            page.session.backend.patients().note(page.patientId, other)->note);
        QVERIFY(m_errors.shown.isEmpty());
    }

    void aNoteThatCannotBeReadIsShownAsAnError()
    {
        ProductPage page;
        QVERIFY(page.session.ok());
        page.session.server.on("GET", page.notePath(page.upc),
            FixtureResponse::json(R"({"detail":"Notes are offline."})", 503));
        const auto note
            = own(new ProductNoteBloc(page.patientId, page.patients, page.details.get()));
        page.loadProduct(page.upc);
        spinUntil([&] { return !m_errors.shown.isEmpty(); });
        QCOMPARE(m_errors.shown.first().messages, QList<QString> { "Notes are offline." });
        QVERIFY(holds<ProductNoteInProgress>(note->state()));
    }
};

ZQV_GUILESS_TEST_MAIN(ProductPhotosAndNoteTest)
#include "product_photos_and_note_test.moc"
