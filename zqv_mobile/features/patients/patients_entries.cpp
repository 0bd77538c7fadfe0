#include "features/patients/patients_entries.h"

#include "core/di/core_entries.h"
#include "core/di/qml_holders.h"
#include "features/patients/application/blocs/patients_list/patients_list_bloc.h"
#include "features/patients/application/blocs/patients_search/patients_search_bloc.h"
#include "features/patients/data/api/patients_client.h"

namespace zqv {

using L = ServiceLocator;

void registerPatientsClient(ServiceLocator& l)
{
    registerRestClient<PatientsClient, PatientsClientImpl>(l);
}

void registerPatientsListBloc(ServiceLocator& l)
{
    registerHolderFactoryParam<PatientsListBloc, HolderPtr<PatientsSearchBloc>>(
        l, [](L& l, HolderPtr<PatientsSearchBloc> search) {
            return own(new PatientsListBloc(l.get<PatientsClient>(), search.get()));
        });
}

void registerPatientsSearchBloc(ServiceLocator& l)
{
    registerHolderFactory<PatientsSearchBloc>(l, [](L&) { return own(new PatientsSearchBloc()); });
}

} // namespace zqv
