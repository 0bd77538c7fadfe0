#pragma once

#include <memory>

namespace zqv {

/// The one way to own a state holder: the holder is closed when its last owner lets go,
/// and then deletes itself as soon as no handler of it is running. Never delete a holder
/// directly.
template <class Holder> using HolderPtr = std::shared_ptr<Holder>;

/// Takes a new holder into a HolderPtr.
template <class Holder> HolderPtr<Holder> own(Holder* holder)
{
    return HolderPtr<Holder>(holder, [](Holder* h) { h->close(); });
}

} // namespace zqv
