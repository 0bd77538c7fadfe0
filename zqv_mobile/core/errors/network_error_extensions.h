#pragma once

#include "core/errors/failure.h"
#include "core/network/http_error.h"

#include <boost/json.hpp>

namespace zqv {

/// The failure of an HTTP error: fixed messages per kind; for an answer with a failing
/// status the back end's own messages ("code" first, then "detail", else every entry but
/// "code") and the back end's code, else the status.
Failure toFailure(const HttpError& error);
/// The same, keeping `caught` (the thrown error) as the failure's error.
Failure toFailure(const HttpError& error, CaughtError caught);

/// The text of a JSON value in messages: a string unchanged, numbers in decimal, null as
/// "null", lists as "[a, b]" and objects as "{key: value}".
QString jsonText(const boost::json::value& value);

} // namespace zqv
