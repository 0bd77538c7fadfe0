#pragma once

#include "core/models/environment.h"
#include "core/models/value_record.h"

namespace zqv {

struct EnvironmentState {
    AppEnvironment environment;

    bool operator==(const EnvironmentState&) const = default;
    static constexpr const char* typeName = "EnvironmentState";
    static const auto& fields()
    {
        static const auto table
            = std::tuple { field("environment", nullptr, &EnvironmentState::environment) };
        return table;
    }
};

} // namespace zqv
