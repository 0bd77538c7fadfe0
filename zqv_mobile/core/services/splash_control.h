#pragma once

namespace zqv {

/// The native splash screen that the start-up keeps up until the first screen is ready.
class SplashControl {
public:
    virtual ~SplashControl() = default;
    /// Hides the splash screen; once hidden, further calls change nothing.
    virtual void removeSplash() = 0;
};

} // namespace zqv
