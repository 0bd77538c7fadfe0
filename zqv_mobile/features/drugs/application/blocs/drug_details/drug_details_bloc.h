#pragma once

#include "core/blocs/bloc.h"
#include "features/drugs/application/blocs/drug_details/drug_details_event.h"
#include "features/drugs/application/blocs/drug_details/drug_details_state.h"

namespace zqv {

class DrugsClient;

/// One catalogue drug, fetched on `drugRequested`. The drug already shown is not fetched
/// again. When several drugs are asked for before their answers arrive, the latest request
/// wins: an earlier answer that comes late is dropped.
class DrugDetailsBloc : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<DrugDetailsEvent, DrugDetailsState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the service locator")

public:
    /// `client` outlives the holder.
    explicit DrugDetailsBloc(DrugsClient& client);

private:
    QCoro::Task<void> drugRequested(DrugDetailsEventDrugRequested event, DrugDetailsState seen);

    DrugsClient& m_client;
    quint64 m_generation = 0;
};

} // namespace zqv
