#pragma once

#include "core/network/http_error.h"
#include "core/network/http_request.h"

#include <QCoroTask>
#include <optional>

namespace zqv {

/// A hook of the shared HTTP client. Interceptors run in the order they were added.
///
/// Whatever a request hook does, the client sends an "Authorization" header only to the
/// origin of its current base URL, so a hook cannot leak a token to another host.
class HttpInterceptor {
public:
    virtual ~HttpInterceptor() = default;

    /// Before a request is sent: returns the request to send (for example with a header
    /// added). Throwing an HttpError fails the call with it.
    virtual QCoro::Task<HttpRequest> onRequest(HttpRequest request) { co_return request; }

    /// After a request failed with `error` (`request` as it was sent). Return a response to
    /// answer the caller with it instead, for example the response of the same request sent
    /// again through the client (mark it in `extra` so the second failure is not handled
    /// again); return nothing to pass the error on to the next interceptor and then to the
    /// caller. Throwing an HttpError replaces the error (the next interceptor sees the new
    /// one); a resend that fails does exactly that when its error is not caught.
    virtual QCoro::Task<std::optional<HttpResponse>> onError(HttpError error, HttpRequest request)
    {
        Q_UNUSED(error);
        Q_UNUSED(request);
        co_return std::nullopt;
    }
};

} // namespace zqv
