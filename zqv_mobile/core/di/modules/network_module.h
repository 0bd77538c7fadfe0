#pragma once

#include "core/network/http_client.h"

#include <memory>

namespace zqv {

/// Builds the shared HTTP client.
class NetworkModule {
public:
    /// The one HTTP client of the run, with its base options; the base URL is set when the
    /// API environment is applied.
    static std::shared_ptr<HttpClient> provideHttpClient()
    {
        return std::make_shared<HttpClient>();
    }
};

} // namespace zqv
