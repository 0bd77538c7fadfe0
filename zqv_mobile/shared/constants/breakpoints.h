#pragma once

namespace zqv {

/// Width breakpoints in logical pixels: below `mobile` a screen is a phone, below `tablet`
/// a tablet, otherwise a desktop.
struct Breakpoints {
    static constexpr double mobile = 470;
    static constexpr double tablet = 850;
};

} // namespace zqv
