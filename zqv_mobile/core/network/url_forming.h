#pragma once

#include "core/network/http_request.h"

#include <QString>
#include <QUrl>

namespace zqv {

/// A path parameter as one RFC 3986 path segment: unreserved characters, sub-delimiters,
/// ":" and "@" stay, every other UTF-8 byte becomes %XX (upper-case hex). A value that would
/// make the path another endpoint's throws RequestError: the empty text (its "//" is
/// collapsed) and "." or ".." (plain or percent-encoded, resolved as dot segments).
QString pathSegment(const QString& value);
QString pathSegment(qint64 value);

/// The encoding alone, without the dot-segment check.
QString encodePathSegment(QStringView value);

/// A URL query component: unreserved characters stay, a blank becomes "+", every other UTF-8
/// byte %XX. "+", "," and "/" are therefore always encoded.
QString encodeQueryComponent(QStringView value);

/// RFC 3986 section 5.2.4 on a path.
QString removeDotSegments(const QString& path);

/// The full URL of a request, formed by the client's rules: a full http(s) URL path is used
/// as it is; otherwise base URL + path with every "//" after the scheme's ":/" collapsed;
/// then the query pairs after "?" (or "&"); then dot segments of the path resolved.
QString formUrl(const HttpRequest& request);

/// Scheme, host and port (default ports filled in) are equal; invalid URLs have no origin.
bool sameOrigin(const QUrl& a, const QUrl& b);

} // namespace zqv
