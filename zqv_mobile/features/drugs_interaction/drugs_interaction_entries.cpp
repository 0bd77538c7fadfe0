#include "features/drugs_interaction/drugs_interaction_entries.h"

#include "core/di/core_entries.h"
#include "features/drugs_interaction/data/api/drugs_interaction_client.h"

namespace zqv {

void registerDrugsInteractionClient(ServiceLocator& l)
{
    registerRestClient<DrugsInteractionClient, DrugsInteractionClientImpl>(l);
}

} // namespace zqv
