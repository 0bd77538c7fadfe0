#pragma once

#include "core/models/value_record.h"

#include <QString>
#include <variant>

namespace zqv {

struct AppInfoInit {
    bool operator==(const AppInfoInit&) const = default;
    static constexpr const char* typeName = "AppInfoInit";
    static constexpr const char* sumName = "AppInfoEvent";
    static constexpr const char* caseName = "init";
    static const auto& fields()
    {
        static const auto table = std::tuple{};
        return table;
    }
};

struct AppInfoVersionLoaded {
    QString version;
    QString build;

    bool operator==(const AppInfoVersionLoaded&) const = default;
    static constexpr const char* typeName = "AppInfoVersionLoaded";
    static constexpr const char* sumName = "AppInfoEvent";
    static constexpr const char* caseName = "versionLoaded";
    static const auto& fields()
    {
        static const auto table = std::tuple{
            field("version", nullptr, &AppInfoVersionLoaded::version),
            field("build", nullptr, &AppInfoVersionLoaded::build),
        };
        return table;
    }
};

/// `init()` reads the installed version; `versionLoaded` carries it.
using AppInfoEvent = std::variant<AppInfoInit, AppInfoVersionLoaded>;

} // namespace zqv
