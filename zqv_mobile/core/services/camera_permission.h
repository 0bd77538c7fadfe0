#pragma once

#include <functional>

namespace zqv {

/// Asks the platform for the use of the camera. Desktop systems grant it to every program;
/// mobile platforms plug in their own prompt.
class CameraPermission {
public:
    virtual ~CameraPermission() = default;

    /// Calls `done` (on the UI thread, possibly at once) with whether the camera may be used.
    virtual void request(std::function<void(bool granted)> done) = 0;

    /// The platform's permission (the desktop one unless another was installed).
    static CameraPermission& current();
    /// Installs the platform's permission; null puts the desktop one back. The caller keeps
    /// ownership and outlives every user.
    static void install(CameraPermission* permission);
};

class DesktopCameraPermission final : public CameraPermission {
public:
    void request(std::function<void(bool)> done) override { done(true); }
};

} // namespace zqv
