/*
 * Defines the two events of the version line, one that asks for the read and one that brings back
 * version and build as text. A shared variant lets one bloc method handle both.
 */
#pragma once

#include "core/models/value_record.h"

#include <QString>
#include <variant>

namespace zqv {

struct AppInfoInit {
    ZQV_EMPTY_SUM_CASE(AppInfoInit, "AppInfoEvent", "init")
};

struct AppInfoVersionLoaded {
    QString version;
    QString build;

    ZQV_SUM_CASE(AppInfoVersionLoaded, "AppInfoEvent", "versionLoaded")
    ZQV_FIELDS(field("version", nullptr, &AppInfoVersionLoaded::version),
        field("build", nullptr, &AppInfoVersionLoaded::build))
};

/// `init()` reads the installed version; `versionLoaded` carries it.
using AppInfoEvent = std::variant<AppInfoInit, AppInfoVersionLoaded>;

} // namespace zqv
