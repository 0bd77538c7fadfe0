#pragma once

#include "core/errors/failure.h"
#include "core/network/http_error.h"

#include <QCoroTask>
#include <boost/stacktrace.hpp>
#include <expected>

namespace zqv {

/// Shows failures to the user (the root component, with the error dialog).
class ErrorHandler {
public:
    virtual ~ErrorHandler() = default;
    /// Returns at once, without waiting for the user.
    virtual void handleError(Failure failure) = 0;
};

/// Either the value of a call or its failure.
template <class T> using Result = std::expected<T, Failure>;

namespace detail {

/// The failure of a caught error: an HTTP error by its rules, any other error sent to the
/// crash reporter (without waiting for the delivery) and turned into a one-message failure;
/// then shown when the code is "500", or when `handle` is set and the request was not
/// cancelled.
Failure failureOf(
    std::exception_ptr error, std::optional<boost::stacktrace::stacktrace> trace, bool handle);

} // namespace detail

/// Awaits `call` and turns every error into the failure side; never throws for an error of
/// the call. `handle`: whether the failure is shown in the error dialog (a "500" always is,
/// a cancelled request never).
template <class T> QCoro::Task<Result<T>> catchingFuture(QCoro::Task<T> call, bool handle = true)
{
    std::exception_ptr error;
    std::optional<boost::stacktrace::stacktrace> trace;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(call);
            co_return Result<T> {};
        } else {
            co_return Result<T>(co_await std::move(call));
        }
    } catch (const HttpError&) {
        error = std::current_exception();
    } catch (...) {
        error = std::current_exception();
        // Where the error surfaced; the throw site's frames are gone by now.
        trace.emplace();
    }
    co_return std::unexpected(detail::failureOf(error, std::move(trace), handle));
}

/// The messages of a rejected form: the answer's body read as a JSON object, each list
/// element (or other value) of each entry followed by "\n", in order. Empty for a failure
/// without an answer or with a body that is no JSON object.
QString GetBadRequestMessage(const Failure& failure);

} // namespace zqv
