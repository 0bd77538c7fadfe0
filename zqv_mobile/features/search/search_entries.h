#pragma once

#include "core/di/service_locator.h"

namespace zqv {

// The locator entries of the global search; the composition root (di_config.cpp) calls them
// in the registration order.
void registerGlobalSearchInputBloc(ServiceLocator& l);
/// With the search holder it follows.
void registerProductListBloc(ServiceLocator& l);

} // namespace zqv
