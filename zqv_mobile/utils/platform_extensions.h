#pragma once

#include <QtGlobal>

namespace zqv {

/// Linux, macOS and Windows; false on mobile platforms.
constexpr bool isDesktop()
{
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    return false;
#elif defined(Q_OS_LINUX) || defined(Q_OS_MACOS) || defined(Q_OS_WIN)
    return true;
#else
    return false;
#endif
}

} // namespace zqv
