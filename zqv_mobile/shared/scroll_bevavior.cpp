#include "shared/scroll_bevavior.h"

#include <QSysInfo>

namespace zqv {

namespace {

// Flickable.BoundsBehavior (QQuickFlickable is private API).
constexpr int stopAtBounds = 0x0;
constexpr int dragOverBounds = 0x1;
constexpr int dragAndOvershootBounds = 0x3;

} // namespace

bool ScrollBehaviorModified::bouncesOn(QStringView kernelType, QStringView productType)
{
    if (productType == u"ios" || productType == u"macos" || productType == u"osx"
        || productType == u"android")
        return true;
    // Desktop Linux names its distribution as the product, so it is told by its kernel.
    return kernelType != u"linux" && kernelType != u"winnt";
}

bool ScrollBehaviorModified::bounces() const
{
    return bouncesOn(QSysInfo::kernelType(), QSysInfo::productType());
}

int ScrollBehaviorModified::scrollPhysics() const
{
    return bounces() ? dragAndOvershootBounds : stopAtBounds;
}

int ScrollBehaviorModified::refreshablePhysics() const
{
    return bounces() ? dragAndOvershootBounds : dragOverBounds;
}

} // namespace zqv

#include "moc_scroll_bevavior.cpp"
