#pragma once

#include "core/models/environment.h"
#include "core/models/value_record.h"

namespace zqv {

/// Apply `env`: store it, set the HTTP client's base URL and show it.
struct EnvironmentEventEnvironmentSet {
    EnvironmentType env = EnvironmentType::production;

    ZQV_NAMED_SUM_CASE(
        EnvironmentEventEnvironmentSet, "_EnvironmentSet", "EnvironmentEvent", "environmentSet")
    ZQV_FIELDS(field("env", nullptr, &EnvironmentEventEnvironmentSet::env))
};

/// Show `env` as picked, without storing or applying it.
struct EnvironmentEventEnvironmentChange {
    EnvironmentType env = EnvironmentType::production;

    ZQV_NAMED_SUM_CASE(EnvironmentEventEnvironmentChange, "_EnvironmentChange", "EnvironmentEvent",
        "environmentChange")
    ZQV_FIELDS(field("env", nullptr, &EnvironmentEventEnvironmentChange::env))
};

using EnvironmentEvent
    = std::variant<EnvironmentEventEnvironmentSet, EnvironmentEventEnvironmentChange>;

} // namespace zqv
