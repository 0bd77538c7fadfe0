/*
 * Turns an HttpError into a Failure made of messages, an optional code and the caught error.
 * toFailure supplies fixed texts for requests that got no answer and leaves an answered one to
 * applyBodyRules, which reads the response body and falls back on the status. jsonText turns body
 * values into message and code text, calling itself for nested lists and objects.
 */
#include "core/errors/network_error_extensions.h"

#include "core/models/text_form.h"

#include <QStringList>

namespace zqv {

namespace {

QString keyText(boost::json::string_view key)
{
    return QString::fromUtf8(key.data(), qsizetype(key.size()));
}

/// A list gives one message per element, any other value its one text.
void appendMessages(QList<QString>& messages, const boost::json::value& value)
{
    if (value.is_array()) {
        for (const auto& element : value.get_array())
            messages.append(jsonText(element));
    } else {
        messages.append(jsonText(value));
    }
}

void applyBodyRules(Failure& failure, const HttpError& error)
{
    const std::optional<HttpResponse>& response = error.response();
    // Without a response there is no body or status to read, so the cause is the single message
    // and the code stays unset.
    if (!response) {
        failure.messages = { error.cause() };
        return;
    }
    if (response->data.is_object()) {
        const boost::json::object& body = response->data.get_object();
        if (const auto* code = body.if_contains("code"); code && !code->is_null())
            failure.code = jsonText(*code);
        // An unset code compares unequal to the literal, so no separate test is needed. On a match
        // the fixed text stands in for whatever detail the body carries, while the code is kept.
        if (failure.code == u"token_not_valid") {
            failure.messages = { QStringLiteral("Your session has expired. Please log in again.") };
        } else if (const auto* detail = body.if_contains("detail"); detail && !detail->is_null()) {
            appendMessages(failure.messages, *detail);
        } else {
            // Keys are dropped and lists flattened: {"code": "x", "email": ["a", "b"], "age": "c"}
            // gives the messages a, b and c. An empty object gives none.
            for (const auto& entry : body) {
                if (entry.key() != "code")
                    appendMessages(failure.messages, entry.value());
            }
        }
    } else {
        failure.messages
            = { QStringLiteral("Received invalid status code: %1").arg(response->status) };
    }
    // Runs for object and non-object bodies alike: a missing or null code with status 404 becomes
    // "404".
    if (!failure.code)
        failure.code = QString::number(response->status);
}

} // namespace

QString jsonText(const boost::json::value& value)
{
    switch (value.kind()) {
    case boost::json::kind::string:
        // Strings get no quotes or escapes at any depth, so ["a", {"b": 1}] reads [a, {b: 1}] and
        // cannot be parsed back as JSON.
        return keyText(value.get_string());
    case boost::json::kind::int64:
        return QString::number(value.get_int64());
    case boost::json::kind::uint64:
        return QString::number(value.get_uint64());
    case boost::json::kind::double_:
        return decimalText(value.get_double());
    case boost::json::kind::bool_:
        return value.get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    case boost::json::kind::null:
        return QStringLiteral("null");
    case boost::json::kind::array: {
        QStringList parts;
        for (const auto& element : value.get_array())
            parts.append(jsonText(element));
        return u'[' + parts.join(QStringLiteral(", ")) + u']';
    }
    case boost::json::kind::object: {
        QStringList parts;
        for (const auto& entry : value.get_object())
            parts.append(keyText(entry.key()) + QStringLiteral(": ") + jsonText(entry.value()));
        return u'{' + parts.join(QStringLiteral(", ")) + u'}';
    }
    }
    return {};
}

Failure toFailure(const HttpError& error)
{
    return toFailure(error, CaughtError::of(error));
}

Failure toFailure(const HttpError& error, CaughtError caught)
{
    Failure failure;
    failure.error = std::move(caught);
    // Only Cancelled and Response set a code; the timeouts and Other leave it unset.
    switch (error.kind()) {
    case HttpError::Kind::Cancelled:
        failure.messages = { QStringLiteral("Request to API server was cancelled") };
        failure.code = cancelled;
        break;
    case HttpError::Kind::ConnectTimeout:
        failure.messages = { QStringLiteral("No internet connection") };
        break;
    case HttpError::Kind::Other:
        failure.messages = { QStringLiteral("Server is not reachable") };
        break;
    case HttpError::Kind::ReceiveTimeout:
        failure.messages = { QStringLiteral("Receive timeout in connection with API server") };
        break;
    case HttpError::Kind::SendTimeout:
        failure.messages = { QStringLiteral("Send timeout in connection with API server") };
        break;
    case HttpError::Kind::Response:
        applyBodyRules(failure, error);
        break;
    }
    return failure;
}

} // namespace zqv
