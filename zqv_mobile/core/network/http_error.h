#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <boost/json.hpp>
#include <optional>
#include <stdexcept>

namespace zqv {

/// An answer of the back end as the shared HTTP client received it.
struct HttpResponse {
    int status = 0;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray rawBody;
    /// The body decoded by content type: JSON for a JSON content type and a non-empty body,
    /// else the body as a JSON string (the empty string for an empty body).
    boost::json::value data;
};

/// The error of a failed request of the shared HTTP client.
class HttpError : public std::runtime_error {
public:
    enum class Kind { ConnectTimeout, SendTimeout, ReceiveTimeout, Response, Cancelled, Other };

    HttpError(Kind kind, QString cause, std::optional<HttpResponse> response = std::nullopt)
        : std::runtime_error(cause.toStdString()),
          m_kind(kind),
          m_cause(std::move(cause)),
          m_response(std::move(response))
    {
    }

    Kind kind() const { return m_kind; }
    /// The underlying cause in words (the transport's message, or the status line).
    QString cause() const { return m_cause; }
    const std::optional<HttpResponse>& response() const { return m_response; }

private:
    Kind m_kind;
    QString m_cause;
    std::optional<HttpResponse> m_response;
};

} // namespace zqv
