#pragma once

#include "core/blocs/bloc.h"
#include "features/drugs/application/blocs/barcode_scanning/barcode_scanning_event.h"
#include "features/drugs/application/blocs/barcode_scanning/barcode_scanning_state.h"

#include <memory>

namespace zqv {

class DrugsClient;

/// Looks up a scanned code on the back end: `loading`, then `loaded` with the answer or
/// `error`. Lookups may overlap; only an answer that directly follows `loading` completes a
/// lookup (`lookupCompleted`), so overlapping lookups open one page and the same code
/// scanned twice opens it twice.
class BarcodeScanningBloc
    : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<BarcodeScanningEvent, BarcodeScanningState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each scanning screen's BlocProvider makes its own")

public:
    explicit BarcodeScanningBloc(std::shared_ptr<DrugsClient> client);

Q_SIGNALS:
    /// The state went from `loading` to `loaded`: what opens the product's page. `result`
    /// is the answer's QML view (its "case" and fields).
    void lookupCompleted(const QString& barcode, const QVariant& result);

protected:
    void stateEmitted(
        const BarcodeScanningState& previous, const BarcodeScanningState& current) override;

private:
    QCoro::Task<void> lookUp(QString barcode);

    std::shared_ptr<DrugsClient> m_client;
};

} // namespace zqv
