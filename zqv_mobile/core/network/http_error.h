#pragma once

#include "core/network/http_request.h"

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

    QByteArray header(QByteArrayView name) const { return headerValue(headers, name); }
};

/// The error of a failed request of the shared HTTP client.
class HttpError : public std::runtime_error {
public:
    enum class Kind { ConnectTimeout, SendTimeout, ReceiveTimeout, Response, Cancelled, Other };

    HttpError(Kind kind, QString cause, std::optional<HttpResponse> response = std::nullopt,
        std::optional<HttpRequest> request = std::nullopt)
        : std::runtime_error(cause.toStdString())
        , m_kind(kind)
        , m_cause(std::move(cause))
        , m_response(std::move(response))
        , m_request(std::move(request))
    {
    }

    /// The error an interceptor answers with when it gives a request up (for example after a
    /// failed token refresh); it carries the request and no response.
    static HttpError cancelled(HttpRequest request)
    {
        return HttpError(
            Kind::Cancelled, QStringLiteral("Request cancelled"), std::nullopt, std::move(request));
    }

    Kind kind() const { return m_kind; }
    /// The underlying cause in words (the transport's message, or the status line).
    QString cause() const { return m_cause; }
    const std::optional<HttpResponse>& response() const { return m_response; }
    /// The request that failed, as it was sent (after the interceptors).
    const std::optional<HttpRequest>& request() const { return m_request; }

    static QString kindName(Kind kind)
    {
        switch (kind) {
        case Kind::ConnectTimeout:
            return QStringLiteral("connectTimeout");
        case Kind::SendTimeout:
            return QStringLiteral("sendTimeout");
        case Kind::ReceiveTimeout:
            return QStringLiteral("receiveTimeout");
        case Kind::Response:
            return QStringLiteral("response");
        case Kind::Cancelled:
            return QStringLiteral("cancelled");
        case Kind::Other:
            return QStringLiteral("other");
        }
        return QStringLiteral("other");
    }

    /// "HttpError(kind: response, status: 404, cause: ...)"; never the body or the URL's query.
    QString text() const
    {
        QString status
            = m_response ? QStringLiteral(", status: %1").arg(m_response->status) : QString();
        return QStringLiteral("HttpError(kind: %1%2, cause: %3)")
            .arg(kindName(m_kind), status, m_cause);
    }

private:
    Kind m_kind;
    QString m_cause;
    std::optional<HttpResponse> m_response;
    std::optional<HttpRequest> m_request;
};

} // namespace zqv
