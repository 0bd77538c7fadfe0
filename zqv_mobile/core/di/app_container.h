#pragma once

#include "core/di/service_locator.h"

#include <QCoroTask>

namespace zqv {

/// The service locator of the run: filled once at start by initServiceLocator, never reset.
class AppContainer {
public:
    static ServiceLocator& locator();
    /// Fills the locator with every registration, the two awaited ones included. A failure
    /// to open the preferences or the database is passed on.
    static QCoro::Task<void> init();
};

} // namespace zqv
