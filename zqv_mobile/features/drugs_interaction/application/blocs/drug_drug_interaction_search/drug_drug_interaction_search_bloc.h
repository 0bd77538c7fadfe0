#pragma once

#include "core/blocs/bloc.h"
#include "features/auth/applications/blocs/auth/auth_state.h"
#include "features/drugs_interaction/application/blocs/drug_drug_interaction_search/drug_drug_interaction_search_event.h"
#include "features/drugs_interaction/application/blocs/drug_drug_interaction_search/drug_drug_interaction_search_state.h"

#include <memory>

namespace zqv {

class WatchlistsClient;

/// The patient whose watchlists the screen offers: the first of the signed-in account's
/// patients, whatever its user type; none when signed out or without patients.
std::optional<qint64> firstPatientIdOf(const AuthState& auth);

/// What the interaction screen checks its drug against: the patient's watchlists (loaded
/// once, the first one selected) or, with none selected, the catalogue drugs matching the
/// term. The two result holders follow its states. Events that come before the watchlists
/// have arrived, or after they failed to load, are dropped.
class DrugDrugInteractionSearchBloc
    : ZQV_HOLDER_BASE(
          zqv::BlocBase, Bloc<DrugDrugInteractionSearchEvent, DrugDrugInteractionSearchState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its screen")

public:
    /// Without a patient there are no watchlists: loaded at once in the custom mode.
    DrugDrugInteractionSearchBloc(
        std::optional<qint64> patientId, std::shared_ptr<WatchlistsClient> client);

    /// The term while loaded, else the empty text.
    QString searchTerm() const;
    /// Calls `listener` with every loaded state emitted from now on: what the result holders
    /// follow.
    Subscription listenLoaded(std::function<void(const DrugDrugInteractionSearchLoaded&)> listener);

private:
    QCoro::Task<void> _started();
    /// Emits the loaded state `seen` after `edit`; does nothing in any other state.
    template <class Edit> void editLoaded(const DrugDrugInteractionSearchState& seen, Edit edit);

    std::optional<qint64> m_patientId;
    std::shared_ptr<WatchlistsClient> m_client;
    bool m_started = false;
};

} // namespace zqv
