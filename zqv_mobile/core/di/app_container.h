#pragma once

#include "core/di/service_locator.h"

namespace zqv {

/// The service locator of the run: filled once at start by the composition root
/// (initServiceLocator), never reset.
class AppContainer {
public:
    static ServiceLocator& locator();
};

} // namespace zqv
