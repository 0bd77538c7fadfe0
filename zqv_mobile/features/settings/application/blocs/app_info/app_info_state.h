#pragma once

#include "core/models/value_record.h"

#include <QString>

namespace zqv {

/// The installed application's version line; both parts empty until they are read.
struct AppInfoState {
    QString version;
    QString build;

    ZQV_RECORD(AppInfoState)
    ZQV_FIELDS(field("version", nullptr, &AppInfoState::version),
        field("build", nullptr, &AppInfoState::build))
};

} // namespace zqv
