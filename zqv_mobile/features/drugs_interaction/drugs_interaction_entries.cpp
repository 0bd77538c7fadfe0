/*
 * Registers how the interaction client and the three holders of the interaction screens are made.
 * Each result holder takes a drug id and an existing search holder as parameters, so two result
 * holders share one selection and term only when given the same search holder. The factories look
 * up their other dependencies when a holder is made, not at registration.
 */
#include "features/drugs_interaction/drugs_interaction_entries.h"

#include "core/di/core_entries.h"
#include "core/di/qml_holders.h"
#include "features/auth/applications/blocs/auth/auth_bloc.h"
#include "features/drugs/data/api/drugs_client.h"
#include "features/drugs_interaction/application/blocs/drug_drug_interaction/drug_drug_interaction_bloc.h"
#include "features/drugs_interaction/application/blocs/drug_drug_interaction_search/drug_drug_interaction_search_bloc.h"
#include "features/drugs_interaction/application/blocs/drug_watchlist_interaction/drug_watchlist_interaction_bloc.h"
#include "features/drugs_interaction/data/api/drugs_interaction_client.h"
#include "features/watchlists/data/api/watchlists_client.h"

namespace zqv {

using L = ServiceLocator;
using SearchHolder = std::shared_ptr<DrugDrugInteractionSearchBloc>;

void registerDrugsInteractionClient(ServiceLocator& l)
{
    registerRestClient<DrugsInteractionClient, DrugsInteractionClientImpl>(l);
}

void registerDrugDrugInteractionSearchBloc(ServiceLocator& l)
{
    registerHolderFactory<DrugDrugInteractionSearchBloc>(l, [](L& l) {
        // The patient is taken from the auth state once; a later change of account does not reach
        // a holder already made.
        return own(new DrugDrugInteractionSearchBloc(
            firstPatientIdOf(l.get<AuthBloc>()->state()), l.get<WatchlistsClient>()));
    });
}

void registerDrugWatchlistInteractionBloc(ServiceLocator& l)
{
    registerHolderFactoryParam<DrugWatchlistInteractionBloc, qint64, SearchHolder>(
        l, [](L& l, qint64 drugId, SearchHolder search) {
            // Only the raw pointer is passed on, so the caller has to keep its shared pointer for
            // as long as the new holder should follow the search.
            return own(new DrugWatchlistInteractionBloc(
                drugId, l.get<DrugsInteractionClient>(), search.get()));
        });
}

void registerDrugDrugInteractionBloc(ServiceLocator& l)
{
    registerHolderFactoryParam<DrugDrugInteractionBloc, qint64, SearchHolder>(
        l, [](L& l, qint64 drugId, SearchHolder search) {
            // This check also needs the drugs client, which comes before the drug id in the
            // argument order.
            return own(new DrugDrugInteractionBloc(
                l.get<DrugsClient>(), drugId, l.get<DrugsInteractionClient>(), search.get()));
        });
}

} // namespace zqv
