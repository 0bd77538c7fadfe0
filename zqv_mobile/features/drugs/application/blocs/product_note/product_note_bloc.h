#pragma once

#include "core/blocs/bloc.h"
#include "features/drugs/application/blocs/product_note/product_note_event.h"
#include "features/drugs/application/blocs/product_note/product_note_state.h"

namespace zqv {

class DrugProductDetailsBloc;
class PatientsClient;

/// A patient's note on the product of the followed product details, read again on each of
/// its loaded states; no note on the back end is an empty one.
///
/// Text the user has edited but not saved survives a reload of the same product (the
/// vendor tabs reload it without being asked to): it is kept until it is saved or another
/// product is shown.
class ProductNoteBloc : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<ProductNoteEvent, ProductNoteState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the service locator")

public:
    /// `details` is followed, not owned.
    ProductNoteBloc(
        qint64 patientId, std::shared_ptr<PatientsClient> client, DrugProductDetailsBloc* details);

private:
    QCoro::Task<void> refresh(QString upc, ProductNoteState seen);
    QCoro::Task<void> save(QString upc, ProductNoteState seen);

    qint64 m_patientId;
    std::shared_ptr<PatientsClient> m_client;
    /// Whether the loaded text holds edits that are not stored yet.
    bool m_unsaved = false;
};

} // namespace zqv
