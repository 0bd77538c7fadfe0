#pragma once

#include "core/blocs/holder_ptr.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <algorithm>
#include <array>

namespace zqv::test {

/// Lets go of `holders` (their last owners), which closes them, and delivers events until
/// each of them is deleted, its last handler ended. For a test whose holders use parts that
/// end before the next test: a test function runs outside any event loop, where a closed
/// holder's deferred delete is never delivered by itself.
template <class... Holders> void closeAndDrain(HolderPtr<Holders>&... holders)
{
    const std::array<QPointer<QObject>, sizeof...(Holders)> watched { QPointer<QObject>(
        holders.get())... };
    (holders.reset(), ...);
    const auto alive = [&] {
        return std::any_of(
            watched.begin(), watched.end(), [](const auto& h) { return !h.isNull(); });
    };
    while (alive()) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace zqv::test
