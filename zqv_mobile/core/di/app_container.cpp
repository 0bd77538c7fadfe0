#include "core/di/app_container.h"

namespace zqv {

ServiceLocator& AppContainer::locator()
{
    // Never destroyed: its singletons live for the run, and tearing them down after the
    // application object is gone (static destruction) would outlive what they rely on.
    static ServiceLocator* const instance = new ServiceLocator;
    return *instance;
}

} // namespace zqv
