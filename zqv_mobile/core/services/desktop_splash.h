#pragma once

#include "core/services/splash_control.h"

namespace zqv {

/// Desktop windows have no native splash screen: the splash route is all there is.
class DesktopSplash : public SplashControl {
public:
    void removeSplash() override { }
};

} // namespace zqv
