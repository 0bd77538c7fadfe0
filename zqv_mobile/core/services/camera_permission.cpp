/*
 * Hands out one process-wide permission object: the installed one when set, else a desktop one
 * built on first use.
 */
#include "core/services/camera_permission.h"

namespace zqv {

namespace {
CameraPermission* installed = nullptr;
}

CameraPermission& CameraPermission::current()
{
    static DesktopCameraPermission desktop;
    return installed ? *installed : desktop;
}

void CameraPermission::install(CameraPermission* permission)
{
    installed = permission;
}

} // namespace zqv
