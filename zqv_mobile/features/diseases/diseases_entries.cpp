/*
 * Tells the locator how to build the disease client and the two blocs on top of it. The blocs look
 * the client up inside their factories, so it has to be registered by the time a bloc is made.
 */
#include "features/diseases/diseases_entries.h"

#include "core/di/core_entries.h"
#include "core/di/qml_holders.h"
#include "features/diseases/application/blocs/disease_details/disease_details_bloc.h"
#include "features/diseases/application/blocs/disease_list/disease_list_bloc.h"
#include "features/diseases/data/api/disease_client.h"

namespace zqv {

using L = ServiceLocator;

void registerDiseaseClient(ServiceLocator& l)
{
    registerRestClient<DiseaseClient, DiseaseClientImpl>(l);
}

void registerDiseaseDetailsBloc(ServiceLocator& l)
{
    registerHolderFactory<DiseaseDetailsBloc>(
        l, [](L& l) { return own(new DiseaseDetailsBloc(l.get<DiseaseClient>())); });
}

void registerDiseaseListBloc(ServiceLocator& l)
{
    registerHolderFactoryParam<DiseaseListBloc, HolderPtr<SearchBloc>, bool>(
        l, [](L& l, HolderPtr<SearchBloc> search, bool showResultsWhenFilterEmpty) {
            // Only the raw pointer is handed on, so the list bloc does not keep the search holder
            // alive.
            return own(new DiseaseListBloc(
                l.get<DiseaseClient>(), search.get(), showResultsWhenFilterEmpty));
        });
}

} // namespace zqv
