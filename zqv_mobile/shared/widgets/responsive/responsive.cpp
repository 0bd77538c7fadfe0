/*
 * Sorts a width into a mobile, tablet or desktop layout and takes the side margin from the same
 * mobile limit, so that QML and C++ callers share one set of thresholds.
 */
#include "shared/widgets/responsive/responsive.h"

#include <cmath>

namespace zqv {

ScreenSize chooseScreenSize(double width, bool hasMobile, bool hasTablet)
{
    if (!std::isfinite(width))
        return ScreenSize::Desktop;
    // Both limits are exclusive: 470 is no longer mobile. A width of 400 without a mobile builder
    // falls through to the tablet test.
    if (hasMobile && width < Breakpoints::mobile)
        return ScreenSize::Mobile;
    if (hasTablet && width < Breakpoints::tablet)
        return ScreenSize::Tablet;
    return ScreenSize::Desktop;
}

bool isMobileWidth(double width)
{
    return std::isfinite(width) && width < Breakpoints::mobile;
}

double horizontalPaddingFor(double width)
{
    return isMobileWidth(width) ? 15 : 30;
}

QString Responsive::screenSize(double width, bool hasMobile, bool hasTablet) const
{
    switch (chooseScreenSize(width, hasMobile, hasTablet)) {
    case ScreenSize::Mobile:
        return QStringLiteral("mobile");
    case ScreenSize::Tablet:
        return QStringLiteral("tablet");
    case ScreenSize::Desktop:
        break;
    }
    return QStringLiteral("desktop");
}

} // namespace zqv

#include "moc_responsive.cpp"
