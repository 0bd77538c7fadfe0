#pragma once

#include "core/blocs/state_holder.h"

namespace zqv {

/// A state holder driven by method calls in place of events. Its QML face is its
/// Q_INVOKABLE methods; asynchronous ones run their work through `launch`, which keeps
/// the holder alive and reports what escapes.
template <class State, class Base = BlocBase> class Cubit : public StateHolder<State, Base> {
protected:
    explicit Cubit(State initial)
        : StateHolder<State, Base>(std::move(initial))
    {
    }
};

} // namespace zqv
