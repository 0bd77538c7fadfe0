#pragma once

#include <QList>

namespace zqv {

/// The device orientations a screen may ask for.
enum class DeviceOrientation { portraitUp, landscapeLeft, portraitDown, landscapeRight };

/// Restricts the orientations the device may turn the application to. Desktop windows do not
/// turn, so the desktop form does nothing; mobile platforms plug in their own.
class OrientationLock {
public:
    virtual ~OrientationLock() = default;

    /// Allows only `orientations` from now on.
    virtual void setPreferredOrientations(const QList<DeviceOrientation>& orientations) = 0;

    static QList<DeviceOrientation> portraitOnly()
    {
        return { DeviceOrientation::portraitUp, DeviceOrientation::portraitDown };
    }
    static QList<DeviceOrientation> all()
    {
        return { DeviceOrientation::portraitUp, DeviceOrientation::landscapeLeft,
            DeviceOrientation::portraitDown, DeviceOrientation::landscapeRight };
    }

    /// The platform's lock (the desktop one unless another was installed).
    static OrientationLock& current();
    /// Installs the platform's lock; null puts the desktop one back. The caller keeps
    /// ownership and outlives every user.
    static void install(OrientationLock* lock);
};

class DesktopOrientationLock final : public OrientationLock {
public:
    void setPreferredOrientations(const QList<DeviceOrientation>&) override { }
};

} // namespace zqv
