#include "features/departments/departments_entries.h"

#include "core/di/core_entries.h"
#include "features/departments/data/api/departments_client.h"

namespace zqv {

void registerDepartmentsClient(ServiceLocator& l)
{
    registerRestClient<DepartmentsClient, DepartmentsClientImpl>(l);
}

} // namespace zqv
