/*
 * Reads, uploads and deletes a patient's photos of one product, with an in-progress state around
 * each request. The state seen with an event decides what happens: uploads and deletions start
 * from a loaded list, and photos added during progress wait in m_waiting until showLoaded adds
 * them again as events. An upload ends with a new read, while a deletion shortens the list already
 * held.
 */
#include "features/drugs/application/blocs/product_images/product_images_bloc.h"

#include "core/errors/future_extensions.h"
#include "features/drugs/application/blocs/drug_product_details/drug_product_details_bloc.h"
#include "features/drugs/application/blocs/unread_answer.h"
#include "features/drugs/data/files/captured_photos.h"
#include "features/patients/data/api/patients_client.h"

namespace zqv {

ProductImagesBloc::ProductImagesBloc(qint64 patientId, std::shared_ptr<PatientsClient> client,
    DrugProductDetailsBloc* details, QString upc)
    : Bloc(ProductImagesInitial {})
    , m_patientId(patientId)
    , m_client(std::move(client))
    , m_upc(std::move(upc))
{
    on<ProductImagesRefresh>([this](ProductImagesRefresh) { return refresh(); });
    on<ProductImagesAddImage>([this](ProductImagesAddImage e, ProductImagesState seen) {
        return addImage(std::move(e.image), std::move(seen));
    });
    on<ProductImagesDeleteImage>([this](ProductImagesDeleteImage e, ProductImagesState seen) {
        return deleteImage(e.imageId, std::move(seen));
    });
    if (!details)
        return;
    // Listening reports later states only, so a product that is already loaded needs this first
    // read.
    if (std::holds_alternative<DrugProductDetailsLoaded>(details->state()))
        add(ProductImagesRefresh {});
    keep(details->listen([this](const DrugProductDetailsState& s) {
        if (std::holds_alternative<DrugProductDetailsLoaded>(s))
            add(ProductImagesRefresh {});
    }));
}

QCoro::Task<void> ProductImagesBloc::refresh()
{
    emit(ProductImagesInProgress {});
    auto images = co_await catchFailure(m_client->getImages(m_patientId, m_upc));
    // The state stays in progress and m_waiting is kept, so photos added meanwhile join the queue
    // and go out after the next successful read.
    if (!images)
        co_return; // shown; the section waits for the next load of the product
    showLoaded(std::move(*images));
}

void ProductImagesBloc::showLoaded(QList<ProductImage> images)
{
    // Emitted before the waiting photos are added again, since addImage would put a photo that
    // sees progress back into the queue.
    emit(ProductImagesLoaded { std::move(images) });
    // The exchange empties the queue before the loop, so no photo is taken from it twice and new
    // arrivals go into a fresh list.
    for (QString& file : std::exchange(m_waiting, {}))
        add(ProductImagesAddImage { std::move(file) });
}

QCoro::Task<void> ProductImagesBloc::addImage(QString file, ProductImagesState seen)
{
    if (std::holds_alternative<ProductImagesInProgress>(seen)) {
        m_waiting.append(std::move(file));
        co_return;
    }
    // Before the first read there is no list to add to: the photo is dropped and its file deleted.
    if (!std::holds_alternative<ProductImagesLoaded>(seen)) {
        CapturedPhotos::shared().remove(file);
        co_return;
    }
    emit(ProductImagesInProgress {});
    // A failure has been shown; the list is read again either way. The photo's file is of
    // no more use once its upload has ended.
    co_await catchFailure(m_client->createImage(m_patientId, m_upc, file));
    CapturedPhotos::shared().remove(file);
    add(ProductImagesRefresh {});
}

void ProductImagesBloc::closing()
{
    // Queued photos will not be sent any more. A file whose upload has begun is not in the queue
    // and is left to addImage.
    for (const QString& file : std::exchange(m_waiting, {}))
        CapturedPhotos::shared().remove(file);
}

QCoro::Task<void> ProductImagesBloc::deleteImage(qint64 imageId, ProductImagesState seen)
{
    const auto* loaded = std::get_if<ProductImagesLoaded>(&seen);
    if (!loaded)
        co_return;
    // Prepared from the list seen with the event and shown only once the back end has deleted the
    // photo: ids 3, 4, 5 without 4 leave 3, 5.
    QList<ProductImage> remaining = loaded->images;
    remaining.removeIf([imageId](const ProductImage& i) { return i.id == imageId; });
    emit(ProductImagesInProgress {});
    const auto deleted
        = co_await catchFailure(unreadAnswer(m_client->deleteImage(m_patientId, m_upc, imageId)));
    // Goes through showLoaded so that photos added during the deletion are uploaded too.
    if (deleted.has_value())
        showLoaded(std::move(remaining));
}

} // namespace zqv

#include "moc_product_images_bloc.cpp"
