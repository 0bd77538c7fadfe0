#include "core/di/app_container.h"

namespace zqv {

ServiceLocator& AppContainer::locator()
{
    static ServiceLocator instance;
    return instance;
}

} // namespace zqv
