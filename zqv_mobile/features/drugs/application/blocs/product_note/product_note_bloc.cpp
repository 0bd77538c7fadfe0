/*
 * Keeps one note's text in step with the product on show. Each loaded state of the details queues
 * a refresh, which reads the note; edits replace the text in the state, and a save sends that
 * text. m_unsaved links the three: edits set it, a refresh that goes ahead or a save clears it,
 * and a failed save sets it again.
 */
#include "features/drugs/application/blocs/product_note/product_note_bloc.h"

#include "core/errors/error_services.h"
#include "core/errors/future_extensions.h"
#include "features/drugs/application/blocs/drug_product_details/drug_product_details_bloc.h"
#include "features/drugs/application/blocs/unread_answer.h"
#include "features/patients/data/api/patients_client.h"

namespace zqv {

ProductNoteBloc::ProductNoteBloc(
    qint64 patientId, std::shared_ptr<PatientsClient> client, DrugProductDetailsBloc* details)
    : Bloc(ProductNoteInitial {})
    , m_patientId(patientId)
    , m_client(std::move(client))
{
    on<ProductNoteRefresh>([this](ProductNoteRefresh e, ProductNoteState seen) {
        return refresh(std::move(e.upc), std::move(seen));
    });
    on<ProductNoteSave>([this](ProductNoteSave e, ProductNoteState seen) {
        return save(std::move(e.upc), std::move(seen));
    });
    on<ProductNoteChangeText>(
        [this](ProductNoteChangeText e, ProductNoteState seen) -> QCoro::Task<void> {
            const auto* loaded = std::get_if<ProductNoteLoaded>(&seen);
            if (!loaded)
                co_return;
            // Text equal to the held one does not count as an edit. Typing back to the stored text
            // leaves the flag set, since nothing is compared with the back end.
            if (e.text != loaded->noteText)
                m_unsaved = true;
            emit(ProductNoteLoaded { std::move(e.text), loaded->upc });
        });
    if (!details)
        return;
    // Details that are already loaded start the first read here, without waiting for their next
    // state.
    if (const auto* loaded = std::get_if<DrugProductDetailsLoaded>(&details->state()))
        add(ProductNoteRefresh { loaded->drug.product.upc });
    keep(details->listen([this](const DrugProductDetailsState& s) {
        if (const auto* loaded = std::get_if<DrugProductDetailsLoaded>(&s))
            add(ProductNoteRefresh { loaded->drug.product.upc });
    }));
}

QCoro::Task<void> ProductNoteBloc::refresh(QString upc, ProductNoteState seen)
{
    const auto* loaded = std::get_if<ProductNoteLoaded>(&seen);
    // Returns before the in-progress state, which would replace the loaded text. For another
    // product the edits are dropped.
    if (loaded && loaded->upc == upc && m_unsaved)
        co_return; // the user's unsaved text stays
    m_unsaved = false;
    emit(ProductNoteInProgress {});
    const auto note = co_await catchFailure(m_client->getNote(m_patientId, upc), false);
    // A 404 counts as a loaded, empty note, a cancelled call stays silent, and other failures go
    // to the error handler if there is one.
    if (note) {
        emit(ProductNoteLoaded { note->note, upc });
    } else if (note.error().code == QStringLiteral("404")) {
        emit(ProductNoteLoaded { QString(), upc }); // no note on this product yet
    } else if (note.error().code != cancelled) {
        if (ErrorHandler* handler = resolveFailureServices().errorHandler)
            handler->handleError(note.error());
    }
}

QCoro::Task<void> ProductNoteBloc::save(QString upc, ProductNoteState seen)
{
    const auto* loaded = std::get_if<ProductNoteLoaded>(&seen);
    if (!loaded)
        co_return;
    const QString text = loaded->noteText;
    // Cleared before the wait, not after it: an edit handled while the request runs sets the flag
    // again, and a successful save must not wipe that.
    m_unsaved = false;
    const auto saved
        = co_await catchFailure(unreadAnswer(m_client->putNote(m_patientId, std::move(upc), text)));
    if (!saved.has_value())
        m_unsaved = true; // still not stored: kept over reloads, and a later save sends it
}

} // namespace zqv

#include "moc_product_note_bloc.cpp"
