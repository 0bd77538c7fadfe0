#pragma once

#include "core/blocs/bloc.h"
#include "features/diseases/application/blocs/disease_details/disease_details_event.h"
#include "features/diseases/application/blocs/disease_details/disease_details_state.h"

#include <memory>

namespace zqv {

class DiseaseClient;

/// One disease of the catalogue with its description. A failed fetch is not turned into a
/// state: it is reported as an escaped exception and the state stays `loading`.
class DiseaseDetailsBloc
    : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<DiseaseDetailsEvent, DiseaseDetailsState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its screen")
    Q_PROPERTY(QString stateCase READ stateCase NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString medgenSearch READ medgenSearch NOTIFY stateChanged FINAL)

public:
    explicit DiseaseDetailsBloc(std::shared_ptr<DiseaseClient> client);

    /// "initial", "loading" or "loaded".
    QString stateCase() const;
    /// The MedGen search term of the loaded disease; "" while none is loaded.
    QString medgenSearch() const;

private:
    QCoro::Task<void> _diseaseRequested(DiseaseDetailsDiseaseRequested event);

    std::shared_ptr<DiseaseClient> m_client;
    quint64 m_latestRequest = 0;
};

} // namespace zqv
