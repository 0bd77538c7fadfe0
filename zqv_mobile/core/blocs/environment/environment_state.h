/*
 * Holds the one environment that EnvironmentBloc shows, replaced whole with each state it emits.
 */
#pragma once

#include "core/models/environment.h"
#include "core/models/value_record.h"

namespace zqv {

struct EnvironmentState {
    AppEnvironment environment;

    ZQV_RECORD(EnvironmentState)
    ZQV_FIELDS(field("environment", nullptr, &EnvironmentState::environment))
};

} // namespace zqv
