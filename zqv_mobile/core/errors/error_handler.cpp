/*
 * Turns a caught exception into a Failure, reports it unless it is an HTTP error, and decides
 * whether the user sees it. The reporter and the dialog handler are looked up at the moment of
 * use, and either may be null. A separate function reads the messages of a rejected form out of
 * the HTTP error that the Failure still carries.
 */
#include "core/errors/error_handler.h"
#include "core/models/json_text.h"

#include "core/errors/error_services.h"
#include "core/errors/network_error_extensions.h"
#include "core/network/http_error.h"
#include "core/services/crash_reporter.h"

namespace zqv {

namespace detail {

Failure failureOf(
    std::exception_ptr error, std::optional<boost::stacktrace::stacktrace> trace, bool handle)
{
    const CaughtError caught = CaughtError::from(error);
    Failure failure;
    if (const HttpError* http = caught.httpError()) {
        failure = toFailure(*http, caught);
    } else {
        if (CrashReporter* reporter = resolveFailureServices().crashReporter) {
            CrashReport report { caught.typeName(), caught.textForm(), {} };
            if (trace)
                report.trace = std::move(*trace);
            // Delivered on its own: a slow or silent service holds up neither this call nor
            // the failure's dialog.
            reporter->captureException(std::move(report));
        }
        failure = Failure::message(caught.textForm(), caught);
    }
    // A failure without a code, as built for non-HTTP errors, equals neither constant, so `handle`
    // alone decides whether it is shown.
    const bool show = failure.code == u"500" || (handle && failure.code != cancelled);
    if (show) {
        if (ErrorHandler* handler = resolveFailureServices().errorHandler)
            handler->handleError(failure);
    }
    return failure;
}

} // namespace detail

QString GetBadRequestMessage(const Failure& failure)
{
    if (!failure.error || !failure.error->httpError())
        return {};
    const std::optional<HttpResponse>& response = failure.error->httpError()->response();
    if (!response)
        return {};
    // A copy, since a text body is replaced by its parsed form below while the response held by
    // the failure stays as received.
    boost::json::value body = response->data;
    if (body.is_string()) {
        // Form endpoints ask for text; the JSON is read here.
        boost::system::error_code ec;
        body = parseJsonText(body.get_string(), ec);
        if (ec)
            return {};
    }
    if (!body.is_object())
        return {};
    QString text;
    // Keys are dropped and nulls skipped: {"a": [1, 2], "b": null, "c": 3} gives "1\n2\n3\n".
    for (const auto& entry : body.get_object()) {
        if (entry.value().is_array()) {
            for (const auto& element : entry.value().get_array())
                text += jsonText(element) + u'\n';
        } else if (!entry.value().is_null()) {
            text += jsonText(entry.value()) + u'\n';
        }
    }
    return text;
}

} // namespace zqv
