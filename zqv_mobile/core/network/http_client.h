#pragma once

#include "core/network/http_error.h"
#include "core/network/http_interceptor.h"
#include "core/network/http_request.h"
#include "core/network/response_decoding.h"

#include <QCoroTask>
#include <QObject>
#include <QUrl>
#include <memory>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace zqv {

/// The largest answer body the application reads (API answers and images alike); a larger
/// one is refused before it is read whole into memory.
inline constexpr qint64 maxAnswerBytes = 20 * 1024 * 1024;

/// The options every request starts from.
struct HttpOptions {
    /// Empty until the selected API environment is applied; read when a request is composed.
    QString baseUrl;
    /// Sent as "content-type" with every request except a multipart upload.
    QByteArray contentType = "application/json";
    HttpMethod method = HttpMethod::Get;
};

/// The one HTTP client of the application, shared by every REST client. It forms URLs and
/// query strings by its own rules (not Qt's), accepts only statuses 200 to 299, decodes
/// bodies by content type (failing answers too, so their messages can be shown), follows
/// at most five redirects within the same origin, sends "Authorization" only to the current
/// API origin, has no time-outs, and leaves certificate checks to the platform. It retries
/// nothing: a request reaches the server at most once, and answers above maxAnswerBytes
/// are refused.
class HttpClient : public QObject {
    Q_OBJECT
public:
    static constexpr int maxRedirects = 5;

    explicit HttpClient(QObject* parent = nullptr);
    ~HttpClient() override;

    const HttpOptions& options() const { return m_options; }
    QString baseUrl() const { return m_options.baseUrl; }
    /// Requests composed from now on go to this base URL; composed ones keep theirs.
    void setBaseUrl(const QString& baseUrl);

    void addInterceptor(std::shared_ptr<HttpInterceptor> interceptor);

    /// A request from the base options: absent query and header values are left out, the
    /// base URL is the one held now.
    HttpRequest compose(HttpMethod method, const QString& path, QList<QueryParameter> query = {},
        HttpBody body = NoBody {}, QList<HeaderParameter> headers = {}) const;

    /// Sends through the interceptors; the response has a status of 200 to 299, otherwise
    /// the call throws HttpError. Throws RequestError when the request cannot be sent.
    QCoro::Task<HttpResponse> send(HttpRequest request);

    /// Sends and decodes the declared result (see decodeResult); a body of the wrong shape
    /// throws DecodingError.
    template <class T> QCoro::Task<T> fetch(HttpRequest request)
    {
        request.responseType = responseTypeFor<T>(request.responseType);
        HttpResponse response = co_await send(std::move(request));
        if constexpr (std::is_void_v<T>)
            co_return;
        else if constexpr (std::is_same_v<T, boost::json::value>)
            co_return std::move(response.data); // the raw value is the result: no copy
        else
            co_return decodeResult<T>(response);
    }

    /// The one network manager of the application (the crash reporter posts through it).
    QNetworkAccessManager* network() const { return m_network; }

private:
    QCoro::Task<HttpResponse> transport(HttpRequest request);
    QCoro::Task<HttpResponse> exchange(QUrl url, HttpRequest request);

    HttpOptions m_options;
    /// The base URL parsed once: the origin that alone receives "Authorization".
    QUrl m_apiOrigin;
    QNetworkAccessManager* m_network;
    std::vector<std::shared_ptr<HttpInterceptor>> m_interceptors;
};

} // namespace zqv
