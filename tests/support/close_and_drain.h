#pragma once

#include "core/blocs/holder_ptr.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <algorithm>
#include <array>

namespace zqv::test {

/// Delivers events until each of `closing` (holders let go of) is deleted, its last handler
/// ended. A test function runs outside any event loop, where a closed holder's deferred
/// delete is never delivered by itself.
template <std::size_t N> void drainClosed(const std::array<QPointer<QObject>, N>& closing)
{
    const auto alive = [&] {
        return std::any_of(
            closing.begin(), closing.end(), [](const auto& h) { return !h.isNull(); });
    };
    while (alive()) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

/// Lets go of `holders` (their last owners), which closes them, and waits until each of them
/// is deleted (drainClosed). For a test whose holders use parts that end before the next
/// test.
template <class... Holders> void closeAndDrain(HolderPtr<Holders>&... holders)
{
    const std::array<QPointer<QObject>, sizeof...(Holders)> watched { QPointer<QObject>(
        holders.get())... };
    (holders.reset(), ...);
    drainClosed(watched);
}

} // namespace zqv::test
