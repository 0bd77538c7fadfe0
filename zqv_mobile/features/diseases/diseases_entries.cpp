#include "features/diseases/diseases_entries.h"

#include "core/di/core_entries.h"
#include "features/diseases/data/api/disease_client.h"

namespace zqv {

void registerDiseaseClient(ServiceLocator& l)
{
    registerRestClient<DiseaseClient, DiseaseClientImpl>(l);
}

} // namespace zqv
