#pragma once

#include "core/di/service_locator.h"

namespace zqv {

// The locator entries of the account feature; the composition root (di_config.cpp) calls
// them in the registration order.
void registerAccountClient(ServiceLocator& l);
/// The account page's holder; it signs out through the locator's AuthBloc.
void registerDeleteAccountPageCubit(ServiceLocator& l);

} // namespace zqv
