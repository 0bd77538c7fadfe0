#pragma once

#include "core/di/service_locator.h"

namespace zqv {

// The locator entries of the watchlists; the composition root (di_config.cpp) calls them in the
// registration order.
void registerWatchlistsClient(ServiceLocator& l);

} // namespace zqv
