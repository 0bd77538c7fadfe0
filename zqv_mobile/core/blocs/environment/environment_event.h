#pragma once

#include "core/models/environment.h"
#include "core/models/value_record.h"

namespace zqv {

/// Apply `env`: store it, set the HTTP client's base URL and show it.
struct EnvironmentEventEnvironmentSet {
    EnvironmentType env = EnvironmentType::production;

    bool operator==(const EnvironmentEventEnvironmentSet&) const = default;
    static constexpr const char* typeName = "_EnvironmentSet";
    static constexpr const char* sumName = "EnvironmentEvent";
    static constexpr const char* caseName = "environmentSet";
    static const auto& fields()
    {
        static const auto table
            = std::tuple { field("env", nullptr, &EnvironmentEventEnvironmentSet::env) };
        return table;
    }
};

/// Show `env` as picked, without storing or applying it.
struct EnvironmentEventEnvironmentChange {
    EnvironmentType env = EnvironmentType::production;

    bool operator==(const EnvironmentEventEnvironmentChange&) const = default;
    static constexpr const char* typeName = "_EnvironmentChange";
    static constexpr const char* sumName = "EnvironmentEvent";
    static constexpr const char* caseName = "environmentChange";
    static const auto& fields()
    {
        static const auto table
            = std::tuple { field("env", nullptr, &EnvironmentEventEnvironmentChange::env) };
        return table;
    }
};

using EnvironmentEvent
    = std::variant<EnvironmentEventEnvironmentSet, EnvironmentEventEnvironmentChange>;

} // namespace zqv
