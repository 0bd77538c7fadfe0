#pragma once

#include "core/di/service_locator.h"

namespace zqv {

// The locator entries of the disease catalogue; the composition root (di_config.cpp) calls them in the
// registration order.
void registerDiseaseClient(ServiceLocator& l);

} // namespace zqv
