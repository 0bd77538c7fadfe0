#pragma once

#include "core/services/orientation_lock.h"

#include <QList>

namespace zqv::test {

/// Stands in for a phone's orientation control, which this machine has none of: keeps every
/// request.
struct RecordingOrientationLock final : OrientationLock {
    QList<QList<DeviceOrientation>> calls;
    void setPreferredOrientations(const QList<DeviceOrientation>& o) override { calls << o; }
};

} // namespace zqv::test
