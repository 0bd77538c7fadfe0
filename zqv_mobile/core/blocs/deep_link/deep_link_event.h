#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// Read the link that opened the application.
struct DeepLinkStarted {
    bool operator==(const DeepLinkStarted&) const = default;
    static constexpr const char* typeName = "_Started";
    static constexpr const char* sumName = "DeepLinkEvent";
    static constexpr const char* caseName = "started";
    static const auto& fields()
    {
        static const auto table = std::tuple {};
        return table;
    }
};

/// A link to interpret; `uri` is a link that parsed as a valid URI, in its encoded form. It
/// may carry a reset token or a confirmation key, so it prints as ***.
struct DeepLinkUriRequested {
    QString uri;
    bool operator==(const DeepLinkUriRequested&) const = default;
    static constexpr const char* typeName = "_UriRequested";
    static constexpr const char* sumName = "DeepLinkEvent";
    static constexpr const char* caseName = "uriRequested";
    static const auto& fields()
    {
        static const auto table
            = std::tuple { field("uri", nullptr, &DeepLinkUriRequested::uri).secretValue() };
        return table;
    }
};

/// The pending request has been dealt with.
struct DeepLinkResolved {
    bool operator==(const DeepLinkResolved&) const = default;
    static constexpr const char* typeName = "_Resolved";
    static constexpr const char* sumName = "DeepLinkEvent";
    static constexpr const char* caseName = "resolved";
    static const auto& fields()
    {
        static const auto table = std::tuple {};
        return table;
    }
};

using DeepLinkEvent = std::variant<DeepLinkStarted, DeepLinkUriRequested, DeepLinkResolved>;

} // namespace zqv
