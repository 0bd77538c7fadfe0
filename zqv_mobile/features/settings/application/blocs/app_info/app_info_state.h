#pragma once

#include "core/models/value_record.h"

#include <QString>

namespace zqv {

/// The installed application's version line; both parts empty until they are read.
struct AppInfoState {
    QString version;
    QString build;

    bool operator==(const AppInfoState&) const = default;
    static constexpr const char* typeName = "AppInfoState";
    static const auto& fields()
    {
        static const auto table = std::tuple{
            field("version", nullptr, &AppInfoState::version),
            field("build", nullptr, &AppInfoState::build),
        };
        return table;
    }
};

} // namespace zqv
