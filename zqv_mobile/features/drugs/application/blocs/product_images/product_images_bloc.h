#pragma once

#include "core/blocs/bloc.h"
#include "features/drugs/application/blocs/product_images/product_images_event.h"
#include "features/drugs/application/blocs/product_images/product_images_state.h"

#include <QStringList>

namespace zqv {

class DrugProductDetailsBloc;
class PatientsClient;

/// A patient's own photos of one product: read again on every loaded state of the followed
/// product details, uploaded and deleted on the back end.
///
/// A photo added while the photos are being read is not lost: it is uploaded as soon as
/// the read has ended. A captured photo's file (CapturedPhotos) is removed once its upload
/// has ended, or when it is dropped unsent.
class ProductImagesBloc
    : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<ProductImagesEvent, ProductImagesState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the service locator")

public:
    /// `details` is followed, not owned.
    ProductImagesBloc(qint64 patientId, std::shared_ptr<PatientsClient> client,
        DrugProductDetailsBloc* details, QString upc);

private:
    void closing() override;
    QCoro::Task<void> refresh();
    QCoro::Task<void> addImage(QString file, ProductImagesState seen);
    QCoro::Task<void> deleteImage(qint64 imageId, ProductImagesState seen);
    /// Shows `images`, then uploads the photos that waited.
    void showLoaded(QList<ProductImage> images);

    qint64 m_patientId;
    std::shared_ptr<PatientsClient> m_client;
    QString m_upc;
    /// Photos added while a read ran, uploaded when it has ended.
    QStringList m_waiting;
};

} // namespace zqv
