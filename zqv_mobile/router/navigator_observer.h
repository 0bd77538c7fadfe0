#pragma once

#include "router/route.h"

namespace zqv {

/// Told about every change of a router's stack, in the root router and in every nested
/// router below it. `previous` is the route below (push, pop) or the route that was
/// replaced; none at the bottom of a stack.
class NavigatorObserver {
public:
    virtual ~NavigatorObserver() = default;
    virtual void didPush(const Route& route, const Route* previous) = 0;
    virtual void didPop(const Route& route, const Route* previous) = 0;
    virtual void didReplace(const Route& route, const Route* replaced) = 0;
    virtual void didRemove(const Route& route, const Route* previous) = 0;
};

} // namespace zqv
