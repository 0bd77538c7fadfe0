#include "features/drugs/application/blocs/barcode_scanning/barcode_scanning_bloc.h"

#include "core/errors/future_extensions.h"
#include "features/drugs/data/api/drugs_client.h"

namespace zqv {

BarcodeScanningBloc::BarcodeScanningBloc(std::shared_ptr<DrugsClient> client)
    : Bloc(BarcodeScanningInitial {})
    , m_client(std::move(client))
{
    on<BarcodeRequested>([this](BarcodeRequested e) { return lookUp(std::move(e.barcode)); });
}

QCoro::Task<void> BarcodeScanningBloc::lookUp(QString barcode)
{
    emit(BarcodeScanningLoading {});
    // Not shown: the host's content simply comes back undimmed. A code that is a dot
    // segment fails here too, before anything is sent.
    Result<PatientDrugSearchResult> result
        = co_await catchFailure(m_client->getBarcodeData(barcode), false);
    if (result)
        emit(BarcodeScanningLoaded { std::move(*result), std::move(barcode) });
    else
        emit(BarcodeScanningError { std::move(barcode) });
}

void BarcodeScanningBloc::stateEmitted(
    const BarcodeScanningState& previous, const BarcodeScanningState& current)
{
    const auto* loaded = std::get_if<BarcodeScanningLoaded>(&current);
    if (loaded && std::holds_alternative<BarcodeScanningLoading>(previous))
        Q_EMIT lookupCompleted(loaded->barcode, toVariant(loaded->result));
}

} // namespace zqv

#include "moc_barcode_scanning_bloc.cpp"
