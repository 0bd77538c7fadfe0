#pragma once

#include "core/di/service_locator.h"

namespace zqv {

// The locator entries of the departments; the composition root (di_config.cpp) calls them in the
// registration order.
void registerDepartmentsClient(ServiceLocator& l);
void registerDepartmentManagementBloc(ServiceLocator& l);

} // namespace zqv
