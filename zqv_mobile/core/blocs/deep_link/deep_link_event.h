#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// Read the link that opened the application.
struct DeepLinkStarted {
    ZQV_NAMED_SUM_CASE(DeepLinkStarted, "_Started", "DeepLinkEvent", "started")
    ZQV_FIELDS()
};

/// A link to interpret; `uri` is a link that parsed as a valid URI, in its encoded form. It
/// may carry a reset token or a confirmation key, so it prints as ***.
struct DeepLinkUriRequested {
    QString uri;
    ZQV_NAMED_SUM_CASE(DeepLinkUriRequested, "_UriRequested", "DeepLinkEvent", "uriRequested")
    ZQV_FIELDS(field("uri", nullptr, &DeepLinkUriRequested::uri).secretValue())
};

/// The pending request has been dealt with.
struct DeepLinkResolved {
    ZQV_NAMED_SUM_CASE(DeepLinkResolved, "_Resolved", "DeepLinkEvent", "resolved")
    ZQV_FIELDS()
};

using DeepLinkEvent = std::variant<DeepLinkStarted, DeepLinkUriRequested, DeepLinkResolved>;

} // namespace zqv
