#pragma once

#include "core/errors/error_handler.h"

#include <QList>

namespace zqv::test {

/// Keeps the failures the root component would show in its error dialog.
class RecordingErrorHandler final : public ErrorHandler {
public:
    void handleError(Failure failure) override { shown.append(std::move(failure)); }
    QList<Failure> shown;
};

} // namespace zqv::test
