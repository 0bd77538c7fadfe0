/*
 * Drives the photo and note holders of a product page against a fixture server over a sample
 * world, checking the requests they send and the state they end in. ProductPage builds the chain:
 * clients over the session's HTTP, the vendor and details holders over the clients, and each test
 * then puts a photo or note holder on top of the details holder. A vendor pick or a load goes down
 * that chain and makes the top holder read again. Tests add an event, spin until a state or a
 * number of logged requests is reached, then compare the holder with what the world holds. Because
 * an old loaded state can satisfy a wait at once, the request count or the loading state is often
 * checked first.
 */
#include "../catalogue_fixtures.h"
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
#include "support/signed_in_world.h"
#include "support/test_main.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

using zqv::test::RecordingErrorHandler;

/// The world's first patient with photos of products.
const sample::json::object& patientWithPhotos(sample::SampleWorld& world)
{
    // Hands back a reference into the world's own record, so it is good for as long as the world
    // is. The non-empty photo list is what lets ProductPage take photo 0 without a check.
    return worldRecord(world, "patients",
        [](const sample::json::object& p) { return !p.at("photos").as_array().empty(); });
}

// A product page's holders over the world, seen by the patient's clinician: the product of
// the patient's first photo, its vendor and details holders, and the patient whose photos
// and note they are.
struct ProductPage {
    // Must stay the first member: the clients below are given the address of its HTTP object, and
    // members are destroyed in reverse order, so the session outlives them.
    SignedInWorld session;
    std::shared_ptr<DrugProductsClientImpl> products
        = std::make_shared<DrugProductsClientImpl>(&session.http);
    std::shared_ptr<PatientsClientImpl> patients
        = std::make_shared<PatientsClientImpl>(&session.http);
    HolderPtr<DrugVendorsBloc> vendors = own(new DrugVendorsBloc(products));
    // Takes the vendors holder as a plain pointer, so that holder has to be declared above it and
    // is destroyed after it.
    HolderPtr<DrugProductDetailsBloc> details
        = own(new DrugProductDetailsBloc(products, vendors.get()));
    // A live reference, not a copy: storedCount() and note() read through it and so see what
    // uploads, deletions and saves have changed. The next two members are derived from it, so the
    // order matters.
    const sample::json::object& patient = patientWithPhotos(session.world());
    qint64 patientId = sample::idOf(patient);
    QString upc = upcOf(sample::idOf(patient.at("photos").at(0).as_object(), "product"));

    QString upcOf(qint64 productId)
    {
        // The result of find() is dereferenced unchecked, so the id must be one of the world's
        // own. Here it comes from the patient's photo.
        return sample::textOf(*session.world().find("products", productId), "upc");
    }

    void loadProduct(const QString& code)
    {
        // Loads by code alone, with no drug id. The wait below asks for a loaded product without
        // looking at which one, so a test that changes product must also wait for the new code in
        // its own holder.
        details->add(DrugProductDetailsLoadDrugProduct { std::nullopt, code });
        spinUntil(
            [&] { return std::holds_alternative<DrugProductDetailsLoaded>(details->state()); });
    }
    QString photosPath() const
    {
        // Reads and uploads share this path, so a count of requests to it covers both, and the
        // tests tell them apart by method.
        return QStringLiteral("/api/v1/mobile/patients/%1/products/%2/images/")
            .arg(patientId)
            .arg(upc);
    }
    QString notePath(const QString& code) const
    {
        // The code is a parameter, where photosPath() uses the page's own, because the note tests
        // also open a product other than that of the first photo.
        return QStringLiteral("/api/v1/mobile/patients/%1/products/%2/note/")
            .arg(patientId)
            .arg(code);
    }
    /// The patient's photos of the product as the world answers them.
    QList<ProductImage> stored() const
    {
        // Asks the world and not the fixture server: a test can call it while reads are being held
        // back, and it adds nothing to the request log.
        return worldAnswer<QList<ProductImage>>(session, photosPath(), {}, session.token);
    }
    /// How many the world holds.
    int storedCount()
    {
        // Photo records name their product by id, so the code is turned into an id first and the
        // photos are counted by that.
        const qint64 productId = sample::idOf(*session.world().productByUpc(upc));
        return int(std::ranges::count_if(
            patient.at("photos").as_array(), [&](const sample::json::value& photo) {
                return sample::idOf(photo.as_object(), "product") == productId;
            }));
    }
    /// The patient's note of the product in the world, or none.
    std::optional<QString> note(const QString& code)
    {
        // No record and an empty record are different answers: nullopt means nothing was ever
        // saved, an empty string means an empty note was. The test of the first save depends on
        // the difference.
        const qint64 productId = sample::idOf(*session.world().productByUpc(code));
        for (const sample::json::value& note : patient.at("notes").as_array())
            if (sample::idOf(note.as_object(), "product") == productId)
                return sample::textOf(note.as_object(), "note");
        return std::nullopt;
    }
};

// Case comes first so that a call can name it and leave State to be deduced from the argument.
template <class Case, class State> bool holds(const State& state)
{
    return std::holds_alternative<Case>(state);
}

QList<ProductImage> imagesOf(const ProductImagesState& state)
{
    // std::get throws on any other case, so callers wait for ProductImagesLoaded before they ask.
    return std::get<ProductImagesLoaded>(state).images;
}

} // namespace

class ProductPhotosAndNoteTest : public QObject {
    Q_OBJECT

    RecordingErrorHandler m_errors;
    // Lives as long as the test object, so picture files stay on disk between tests. pictureFile()
    // uses one fixed name, and each call overwrites the file of the call before.
    QTemporaryDir m_files;

    /// A picture file whose name holds a quote and a line break, which the form escapes.
    QString pictureFile(const QByteArray& bytes)
    {
        const QString path = m_files.filePath(QStringLiteral("shelf \"left\"\r\nside.png"));
        QFile file(path);
        // An empty path comes back when the file cannot be created, as on a file system that
        // refuses quotes or line breaks in names.
        if (!file.open(QIODevice::WriteOnly))
            return {};
        // The file is closed and flushed when the local QFile goes out of scope on return, so the
        // bytes are on disk before a holder opens the path.
        file.write(bytes);
        return path;
    }

private Q_SLOTS:
    void init()
    {
        // Runs before each test and each data row. The recorder is shared by them, so an error
        // left from one row would be counted in the next.
        m_errors.shown.clear();
        provideFailureServices({ &m_errors, nullptr });
    }
    // Takes back the pointer to m_errors after each row, so the error services do not keep it once
    // the test object is gone.
    void cleanup() { provideFailureServices({}); }

    void photosFollowTheProductThenUploadAndDelete()
    {
        ProductPage page;
        QVERIFY(page.session.ok());
        // Made over a loaded product, the holder reads at once.
        page.loadProduct(page.upc);
        // Declared after the page and given a plain pointer to its details holder, so it is
        // destroyed before what it points to.
        const auto photos = own(
            new ProductImagesBloc(page.patientId, page.patients, page.details.get(), page.upc));
        spinUntil([&] { return holds<ProductImagesLoaded>(photos->state()); });
        // Taken from the world and not from the holder, so the later checks of one more and one
        // less have an independent base.
        const int before = page.storedCount();
        QVERIFY(before > 0);
        QCOMPARE(imagesOf(photos->state()), page.stored());

        // Each new load of the product reads them again.
        page.session.server.clearRequests();
        // The shop tab asks for nothing by itself, but it moves the choice away from "All". The
        // empty pick after it is then a real change and causes one reload; picking "All" over
        // "All" would cause none.
        page.vendors->add(
            DrugVendorsVendorSelected { DrugProductVendor { otherVendorId, "Other" } });
        page.vendors->add(DrugVendorsVendorSelected {});
        QVERIFY(holds<DrugProductDetailsLoading>(page.details->state()));
        // The request is awaited before the state, because the photos may still be in their old
        // loaded state when this line is reached.
        spinUntil([&] { return page.session.server.requestsTo(page.photosPath()).size() == 1; });
        spinUntil([&] { return holds<ProductImagesLoaded>(photos->state()); });

        // An upload sends the one form part "file" with the name escaped, then reads again.
        const QByteArray bytes("\x89PNG\r\n\x1a\n not really a picture \r\n--", 32);
        // With an empty log, entry 0 is the upload and entry 1 the read that follows it, as the
        // checks below assume.
        page.session.server.clearRequests();
        photos->add(ProductImagesAddImage { pictureFile(bytes) });
        // The holder leaves the loaded state as soon as the event is added, so the later wait for
        // it cannot be met by the old list.
        QVERIFY(holds<ProductImagesInProgress>(photos->state()));
        spinUntil([&] { return page.session.server.requestsTo(page.photosPath()).size() == 2; });
        spinUntil([&] { return holds<ProductImagesLoaded>(photos->state()); });
        const auto sent = page.session.server.requestsTo(page.photosPath());
        QCOMPARE(sent.at(0).method, QByteArray("POST"));
        QCOMPARE(sent.at(1).method, QByteArray("GET"));
        const QByteArray type = sent.at(0).header("content-type");
        // The sender chooses the boundary, so the expected body is built from the header.
        // "boundary=" has 9 characters, and the rest of the header is taken as the value, which
        // needs it to be the last parameter and unquoted.
        const QByteArray boundary = type.mid(type.indexOf("boundary=") + 9);
        // Compared byte for byte. Each quote in the name turns into %22 and the line break into
        // %0D%0A; left as they are, the quote would end the filename early and the break would
        // begin a new header line.
        QCOMPARE(sent.at(0).body,
            "--" + boundary
                + "\r\nContent-Disposition: form-data; name=\"file\"; "
                  "filename=\"shelf %22left%22%0D%0Aside.png\"\r\n"
                  "Content-Type: application/octet-stream\r\n\r\n"
                + bytes + "\r\n--" + boundary + "--\r\n");
        // The holder and the world are counted separately: a photo shown but not stored, or stored
        // but not shown, fails one of the two.
        QCOMPARE(imagesOf(photos->state()).size(), before + 1);
        QCOMPARE(page.storedCount(), before + 1);
        QCOMPARE(imagesOf(photos->state()), page.stored());

        // A deletion shows the rest at once, without reading again.
        const ProductImage first = imagesOf(photos->state()).first();
        // The deletion is checked on the whole log and not on the photo path alone, so a read sent
        // to any address would make the count 2.
        page.session.server.clearRequests();
        photos->add(ProductImagesDeleteImage { first.id });
        spinUntil([&] { return holds<ProductImagesLoaded>(photos->state()); });
        QCOMPARE(page.session.server.requests().size(), 1);
        QCOMPARE(page.session.server.requests().first().method, QByteArray("DELETE"));
        QCOMPARE(imagesOf(photos->state()).size(), before);
        QCOMPARE(page.storedCount(), before);
        // A count that is right by number could still hide the wrong photo being removed, so the
        // deleted one is looked for by value.
        QVERIFY(!imagesOf(photos->state()).contains(first));
        QCOMPARE(imagesOf(photos->state()), page.stored());
        QVERIFY(m_errors.shown.isEmpty());
    }

    void aPhotoAddedWhileReadingIsUploadedAfterwards()
    {
        ProductPage page;
        QVERIFY(page.session.ok());
        std::optional<FixtureReply> held;
        // Holds each read until the test answers it. One slot is enough because the second read
        // starts after the first has been answered and taken out. Uploads are not held and reach
        // the world as usual.
        page.session.server.onDeferred("GET", page.photosPath(),
            [&](const RecordedRequest&, FixtureReply reply) { held = reply; });
        // Made before the product is loaded this time, so its first read is set off by the details
        // holder and meets the deferred handler.
        const auto photos = own(
            new ProductImagesBloc(page.patientId, page.patients, page.details.get(), page.upc));
        page.loadProduct(page.upc);
        spinUntil([&] { return held.has_value(); });
        QVERIFY(holds<ProductImagesInProgress>(photos->state()));
        const int before = page.storedCount();

        // While the photos are read a deletion is dropped, but a new photo waits.
        photos->add(ProductImagesDeleteImage { page.stored().first().id });
        photos->add(ProductImagesAddImage { pictureFile("photo") });
        // Emptying the slot before sending lets the later wait for a held reply see the second
        // read and not this one. The answer is an empty list, unlike the world's, so the final
        // match has to come from the second read.
        std::exchange(held, std::nullopt)->send(FixtureResponse::json("[]"));
        spinUntil([&] {
            return !page.session.server.requestsTo(page.photosPath()).isEmpty()
                && page.session.server.requestsTo(page.photosPath()).last().method == "POST";
        });
        spinUntil([&] { return held.has_value(); });
        // Answered from the world after the upload, so the new photo is in it.
        held->send(page.session.answer(page.session.server.requestsTo(page.photosPath()).last()));
        spinUntil([&] { return holds<ProductImagesLoaded>(photos->state()); });

        QCOMPARE(page.storedCount(), before + 1); // nothing deleted, one added
        QCOMPARE(imagesOf(photos->state()), page.stored());
        QStringList methods;
        for (const RecordedRequest& r : page.session.server.requestsTo(page.photosPath()))
            methods << QString::fromLatin1(r.method);
        // Fixes the order as well as the number: the waiting upload starts after the first read,
        // and the list is read once more after it.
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
        // A programmed answer takes the place of the world's, so the refused picture is never
        // stored and the world's count stays as it was.
        page.session.server.on("POST", page.photosPath(),
            FixtureResponse::json(R"({"file":["The picture is too large."]})", 413));
        photos->add(ProductImagesAddImage { pictureFile("photo") });
        // Three requests: the read on opening, the refused upload and the read after it. The log
        // is not cleared in between.
        spinUntil([&] { return page.session.server.requestsTo(page.photosPath()).size() == 3; });
        spinUntil([&] { return holds<ProductImagesLoaded>(photos->state()); });
        QCOMPARE(m_errors.shown.size(), 1);
        // The text to show is taken out of the list under the field name "file" in the refusal.
        QCOMPARE(m_errors.shown.first().messages, QList<QString> { "The picture is too large." });
        QCOMPARE(imagesOf(photos->state()).size(), page.storedCount());
        QCOMPARE(imagesOf(photos->state()), page.stored());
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
        // The accepted row programs nothing, so its upload goes through to the world. In the
        // refused row the answer stays in force for the picked picture below too.
        if (refusedWith)
            page.session.server.on("POST", page.photosPath(),
                FixtureResponse::json(R"({"detail":"Not now."})", refusedWith));

        // The path comes from CapturedPhotos, which is what sets this picture apart from the
        // picked one further down. The test writes and closes the file itself, as a camera would
        // have done.
        const QString captured = CapturedPhotos::shared().newFile(QStringLiteral("png"));
        QFile file(captured);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("photo");
        file.close();
        photos->add(ProductImagesAddImage { captured });
        // Counts from the start of the test: read, upload, read makes 3, and the second picture's
        // upload and read make 5.
        spinUntil([&] { return page.session.server.requestsTo(page.photosPath()).size() == 3; });
        spinUntil([&] { return holds<ProductImagesLoaded>(photos->state()); });
        QCOMPARE(page.session.server.requestsTo(page.photosPath()).at(1).method, "POST");
        // Checked once the list has been read again, so the upload has ended by then in both rows.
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
        // Not const, unlike in the other photo tests, because the holder is destroyed halfway
        // through.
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
        // With the read still unanswered the upload cannot have begun, so a file missing here
        // would have been removed too soon.
        QVERIFY(QFile::exists(captured));
        // Taken before the reset, since the pointer is no longer to be had from the holder
        // afterwards. A QPointer turns null when its object is destroyed, so the array stays
        // usable whether or not the object is still there.
        const std::array<QPointer<QObject>, 1> closing { photos.get() };
        photos.reset();
        // Checked before the held read is answered: the file goes with the closing of the holder
        // and does not wait for the network.
        QVERIFY(!QFile::exists(captured));
        held->send(FixtureResponse::json("[]"));
        drainClosed(closing); // the late answer ends its handler
        // The one request is the read, so the photo was dropped and not uploaded after the page
        // had closed.
        QCOMPARE(page.session.server.requestsTo(page.photosPath()).size(), 1);
    }

    void aMissingNoteIsEmptyAndTheFirstSaveStoresIt()
    {
        ProductPage page;
        QVERIFY(page.session.ok());
        // A product of no note of the patient's.
        const QString code = page.session.backend.barcodes().vendorProductOfNoDrug;
        // The test needs a product with no note record at all; one with an empty note would
        // already be in the state the save is meant to produce.
        QVERIFY(!page.note(code));
        auto note = own(new ProductNoteBloc(page.patientId, page.patients, page.details.get()));
        // Before the note is loaded, edits and saves are dropped.
        note->add(ProductNoteChangeText { QStringLiteral("too early") });
        note->add(ProductNoteSave { code });
        page.loadProduct(code);
        // A missing note counts as a loaded one with empty text, so the user can start typing, and
        // no error is shown for it.
        spinUntil([&] { return holds<ProductNoteLoaded>(note->state()); });
        QCOMPARE(
            std::get<ProductNoteLoaded>(note->state()), (ProductNoteLoaded { QString(), code }));
        QVERIFY(m_errors.shown.isEmpty());

        note->add(ProductNoteSave { code });
        // The read and the save. Had the early save gone out, there would be one request more.
        spinUntil([&] { return page.session.server.requestsTo(page.notePath(code)).size() == 2; });
        const RecordedRequest put = page.session.server.requestsTo(page.notePath(code)).last();
        QCOMPARE(put.method, QByteArray("PUT"));
        // The text is sent under "drugNote", while an answer carries it under "note". An unchanged
        // empty text is sent as well.
        QCOMPARE(put.body, QByteArray(R"({"drugNote":""})"));
        spinUntil([&] { return page.note(code).has_value(); });
        QCOMPARE(*page.note(code), QString());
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
        const QString stored = page.note(page.upc).value_or(QString());
        // An empty stored note would make the comparisons below pass for a holder that had read
        // nothing.
        QVERIFY(!stored.isEmpty());
        QCOMPARE(std::get<ProductNoteLoaded>(note->state()).noteText, stored);

        note->add(ProductNoteChangeText { QStringLiteral("Half a tablet") });
        // Two edits in a row show that the later text replaces the earlier one and that both count
        // as unsaved.
        note->add(ProductNoteChangeText { QStringLiteral("Half a tablet at night") });
        // The vendor tabs reload the product without being asked to.
        const qint64 vendorId
            = std::get<DrugProductDetailsLoaded>(page.details->state()).drug.vendors.first();
        page.vendors->add(DrugVendorsVendorSelected { DrugProductVendor {
            vendorId, sample::textOf(*page.session.world().find("vendors", vendorId), "name") } });
        spinUntil([&] { return holds<DrugProductDetailsLoaded>(page.details->state()); });
        // Gives the note holder its turn to react to the reloaded product; compared sooner, the
        // text might not have been put to the test yet.
        QCoreApplication::processEvents();
        QCOMPARE(std::get<ProductNoteLoaded>(note->state()),
            (ProductNoteLoaded { QStringLiteral("Half a tablet at night"), page.upc }));

        // Saved, the next reload reads the stored note again.
        note->add(ProductNoteSave { page.upc });
        // Waits until the world has the text, so the read after the next reload cannot fetch the
        // old note. Clearing the log then leaves that read as the single request counted.
        spinUntil([&] { return page.note(page.upc) == QStringLiteral("Half a tablet at night"); });
        page.session.server.clearRequests();
        page.vendors->add(DrugVendorsVendorSelected {});
        spinUntil(
            [&] { return page.session.server.requestsTo(page.notePath(page.upc)).size() == 1; });
        spinUntil([&] { return holds<ProductNoteLoaded>(note->state()); });
        // The text is the same as the typed one, so it is the counted request above that proves it
        // was read again and not just kept.
        QCOMPARE(std::get<ProductNoteLoaded>(note->state()).noteText,
            QStringLiteral("Half a tablet at night"));

        // Another product shows its own note, whatever was typed before. The world's patient
        // keeps a note of one product only: the other one's is programmed.
        note->add(ProductNoteChangeText { QStringLiteral("unsaved") });
        const QString other = page.session.backend.barcodes().vendorProductOfNoDrug;
        QVERIFY(other != page.upc);
        page.session.server.on("GET", page.notePath(other),
            FixtureResponse::json(R"({"id":9001,"note":"Two at bedtime."})"));
        page.loadProduct(other);
        // The note of the first product may still be loaded at this point, so waiting for the
        // loaded case would not do; the code tells the new note from the old.
        spinUntil([&] {
            const auto* loaded = std::get_if<ProductNoteLoaded>(&note->state());
            return loaded && loaded->upc == other;
        });
        QCOMPARE(
            std::get<ProductNoteLoaded>(note->state()).noteText, QStringLiteral("Two at bedtime."));
        QVERIFY(m_errors.shown.isEmpty());
    }

    void aNoteThatCannotBeReadIsShownAsAnError()
    {
        ProductPage page;
        QVERIFY(page.session.ok());
        // The note alone is refused. The product itself loads as usual, so loadProduct() still
        // returns.
        page.session.server.on("GET", page.notePath(page.upc),
            FixtureResponse::json(R"({"detail":"Notes are offline."})", 503));
        const auto note
            = own(new ProductNoteBloc(page.patientId, page.patients, page.details.get()));
        page.loadProduct(page.upc);
        // Waits for the error and not for a state, because the holder does not reach the loaded
        // one: it is still in progress when the message is out.
        spinUntil([&] { return !m_errors.shown.isEmpty(); });
        QCOMPARE(m_errors.shown.first().messages, QList<QString> { "Notes are offline." });
        QVERIFY(holds<ProductNoteInProgress>(note->state()));
    }
};

// The test class is declared in a .cpp, so the moc output has to be included after it for the
// Q_OBJECT code to be built.
ZQV_GUILESS_TEST_MAIN(ProductPhotosAndNoteTest)
#include "product_photos_and_note_test.moc"
