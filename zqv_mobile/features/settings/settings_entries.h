#pragma once

#include "core/di/service_locator.h"

namespace zqv {

// The locator entries of the settings feature; the composition root (di_config.cpp) calls
// them in the registration order.
/// One for the run; the first version line shown starts it.
void registerAppInfoBloc(ServiceLocator& l);

} // namespace zqv
