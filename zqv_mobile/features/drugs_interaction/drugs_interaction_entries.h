#pragma once

#include "core/di/service_locator.h"

namespace zqv {

// The locator entries of the drug interaction checks; the composition root (di_config.cpp) calls them in the
// registration order.
void registerDrugsInteractionClient(ServiceLocator& l);

} // namespace zqv
