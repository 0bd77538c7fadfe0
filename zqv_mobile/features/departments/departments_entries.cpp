/*
 * Tells the locator how to build the departments' REST client and the department management bloc
 * that uses it.
 */
#include "features/departments/departments_entries.h"

#include "core/di/core_entries.h"
#include "core/di/qml_holders.h"
#include "features/departments/application/blocs/department_management/department_management_bloc.h"
#include "features/departments/data/api/departments_client.h"

namespace zqv {

void registerDepartmentsClient(ServiceLocator& l)
{
    registerRestClient<DepartmentsClient, DepartmentsClientImpl>(l);
}

void registerDepartmentManagementBloc(ServiceLocator& l)
{
    registerHolderFactoryParam<DepartmentManagementBloc, qint64>(
        l, [](ServiceLocator& l, qint64 id) {
            // The id comes from whoever asks for the bloc; the client is looked up only when this
            // factory runs.
            return own(new DepartmentManagementBloc(id, l.get<DepartmentsClient>()));
        });
}

} // namespace zqv
