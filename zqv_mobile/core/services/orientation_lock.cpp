/*
 * Holds one process-wide pointer to the installed lock; while it is null, current returns a static
 * desktop lock.
 */
#include "core/services/orientation_lock.h"

namespace zqv {

namespace {
OrientationLock* installed = nullptr;
}

OrientationLock& OrientationLock::current()
{
    static DesktopOrientationLock desktop;
    return installed ? *installed : desktop;
}

void OrientationLock::install(OrientationLock* lock)
{
    installed = lock;
}

} // namespace zqv
