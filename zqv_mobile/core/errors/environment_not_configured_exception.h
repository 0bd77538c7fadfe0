#pragma once

#include <stdexcept>

namespace zqv {

/// Reading the base URL of the local environment: its configuration is never loaded.
class EnvironmentNotConfiguredException : public std::runtime_error {
public:
    EnvironmentNotConfiguredException()
        : std::runtime_error("Environment not configured")
    {
    }
};

} // namespace zqv
