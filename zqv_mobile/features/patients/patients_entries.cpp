#include "features/patients/patients_entries.h"

#include "core/di/core_entries.h"
#include "features/patients/data/api/patients_client.h"

namespace zqv {

void registerPatientsClient(ServiceLocator& l)
{
    registerRestClient<PatientsClient, PatientsClientImpl>(l);
}

} // namespace zqv
