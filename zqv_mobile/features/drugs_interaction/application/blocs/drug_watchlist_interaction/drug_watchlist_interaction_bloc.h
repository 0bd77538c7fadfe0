#pragma once

#include "core/blocs/bloc.h"
#include "features/drugs_interaction/application/blocs/drug_watchlist_interaction/drug_watchlist_interaction_event.h"
#include "features/drugs_interaction/application/blocs/drug_watchlist_interaction/drug_watchlist_interaction_state.h"

#include <QPointer>
#include <memory>

namespace zqv {

class DrugDrugInteractionSearchBloc;
class DrugsInteractionClient;

/// The drug checked against the watchlist selected in the search holder, again at every
/// loaded state of it that has a watchlist selected (any term, the empty one included).
/// The latest check wins: an older one that ends last is dropped. A failed check is
/// reported once and ends in an empty `failed` result.
class DrugWatchlistInteractionBloc
    : ZQV_HOLDER_BASE(
          zqv::BlocBase, Bloc<DrugWatchlistInteractionEvent, DrugWatchlistInteractionState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its screen")

public:
    /// Follows `search` (not owned) from here on, until either closes.
    DrugWatchlistInteractionBloc(qint64 drugId, std::shared_ptr<DrugsInteractionClient> client,
        DrugDrugInteractionSearchBloc* search);

private:
    QCoro::Task<void> _watchlistSelected(DrugWatchlistInteractionWatchlistSelected event);

    qint64 m_drugId;
    std::shared_ptr<DrugsInteractionClient> m_client;
    QPointer<DrugDrugInteractionSearchBloc> m_search;
    quint64 m_generation = 0;
};

} // namespace zqv
