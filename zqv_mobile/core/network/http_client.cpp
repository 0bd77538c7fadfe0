#include "core/network/http_client.h"

#include "core/network/request_error.h"
#include "core/network/url_forming.h"

#include <QCoroNetworkReply>
#include <QFile>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace zqv {

namespace {

/// The API authenticates with the bearer token alone; a session cookie sent back could make
/// the back end apply its cookie rules (CSRF) to our requests.
class NoCookieJar : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

/// Quote, CR and LF would end the header parameter; they are written percent-encoded as
/// HTML forms do.
QByteArray escapeFormName(const QString& name)
{
    QByteArray out;
    for (char c : name.toUtf8()) {
        if (c == '"')
            out += "%22";
        else if (c == '\r')
            out += "%0D";
        else if (c == '\n')
            out += "%0A";
        else
            out += c;
    }
    return out;
}

QString fileNameOf(const QString& path)
{
#ifdef Q_OS_WIN
    constexpr QChar separator = u'\\';
#else
    constexpr QChar separator = u'/';
#endif
    return path.section(separator, -1);
}

/// The form's one file part; the file is streamed when the request goes out.
QHttpMultiPart* multipartOf(const MultipartFile& upload)
{
    auto file = std::make_unique<QFile>(upload.filePath);
    if (!file->open(QIODevice::ReadOnly))
        throw RequestError(QStringLiteral("the file to upload cannot be read"));
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setRawHeader("Content-Disposition", "form-data; name=\"" + escapeFormName(upload.partName)
                                                 + "\"; filename=\""
                                                 + escapeFormName(fileNameOf(upload.filePath)) + '"');
    part.setRawHeader("Content-Type", "application/octet-stream");
    file->setParent(form);
    part.setBodyDevice(file.release());
    form->append(part);
    return form;
}

HttpError::Kind transportKind(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::OperationCanceledError:
        return HttpError::Kind::Cancelled;
    case QNetworkReply::TimeoutError:
        return HttpError::Kind::ConnectTimeout;
    default:
        return HttpError::Kind::Other;
    }
}

/// Network-layer errors (connection, TLS, proxy); the other ranges restate a status.
bool isTransportError(QNetworkReply::NetworkError error)
{
    const int code = int(error);
    return code >= 1 && code < 200;
}

} // namespace

HttpClient::HttpClient(QObject* parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this))
{
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_network->setTransferTimeout(0);
    m_network->setCookieJar(new NoCookieJar(m_network));
}

HttpClient::~HttpClient() = default;

void HttpClient::addInterceptor(std::shared_ptr<HttpInterceptor> interceptor)
{
    if (interceptor)
        m_interceptors.push_back(std::move(interceptor));
}

HttpRequest HttpClient::compose(HttpMethod method, const QString& path,
                                QList<QueryParameter> query, HttpBody body,
                                QList<HeaderParameter> headers) const
{
    HttpRequest request;
    request.method = method;
    request.baseUrl = m_options.baseUrl;
    request.path = path;
    for (QueryParameter& parameter : query) {
        if (!parameter.value.isAbsent())
            request.query.append(std::move(parameter));
    }
    request.headers.append({"content-type", m_options.contentType});
    for (const HeaderParameter& header : headers) {
        if (header.value)
            request.setHeader(header.name, header.value->toUtf8());
    }
    request.body = std::move(body);
    return request;
}

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request)
{
    // A snapshot: an interceptor added while this call runs applies from the next call on.
    const auto interceptors = m_interceptors;
    for (const auto& interceptor : interceptors)
        request = co_await interceptor->onRequest(std::move(request));

    std::optional<HttpError> failure;
    try {
        co_return co_await transport(request);
    } catch (const HttpError& error) {
        failure = error;
    }
    for (const auto& interceptor : interceptors) {
        std::optional<HttpResponse> answer;
        try {
            answer = co_await interceptor->onError(*failure, request);
        } catch (const HttpError& error) {
            failure = error;
            continue;
        }
        if (answer)
            co_return std::move(*answer);
    }
    throw *failure;
}

QCoro::Task<HttpResponse> HttpClient::transport(HttpRequest request)
{
    const QUrl url(formUrl(request));
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        throw HttpError(HttpError::Kind::Other, QStringLiteral("Invalid request URL"), std::nullopt,
                        request);

    HttpRequest hop = request;
    // Credentials go to the API's own origin only, whatever an interceptor added.
    if (!sameOrigin(url, QUrl(m_options.baseUrl)))
        hop.removeHeader("authorization");

    QUrl current = url;
    for (int redirects = 0;; ++redirects) {
        HttpResponse response = co_await exchange(current, hop);
        if (isRedirect(response.status) && !response.header("location").isEmpty()) {
            if (redirects == maxRedirects)
                throw HttpError(HttpError::Kind::Other, QStringLiteral("Too many redirects"),
                                std::nullopt, request);
            const QUrl target = current.resolved(QUrl::fromEncoded(response.header("location")));
            if (!sameOrigin(target, url))
                throw HttpError(HttpError::Kind::Other,
                                QStringLiteral("Redirect to another origin refused"), std::nullopt,
                                request);
            if (response.status == 303
                || ((response.status == 301 || response.status == 302)
                    && hop.method != HttpMethod::Get && hop.method != HttpMethod::Head)) {
                hop.method = HttpMethod::Get;
                hop.body = NoBody{};
            }
            current = target;
            continue;
        }
        response.data = decodeBody(response.rawBody, response.header("content-type"),
                                   request.responseType);
        if (response.status < 200 || response.status > 299) {
            const int status = response.status;
            throw HttpError(HttpError::Kind::Response,
                            QStringLiteral("Received status code %1").arg(status),
                            std::move(response), request);
        }
        co_return response;
    }
}

QCoro::Task<HttpResponse> HttpClient::exchange(QUrl url, HttpRequest request)
{
    QNetworkRequest outgoing(url);
    const bool multipart = std::holds_alternative<MultipartFile>(request.body);
    for (const auto& [name, value] : request.headers) {
        // The form sets its own content type with the boundary.
        if (multipart && name.compare("content-type", Qt::CaseInsensitive) == 0)
            continue;
        outgoing.setRawHeader(name, value);
    }
    outgoing.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                          QNetworkRequest::ManualRedirectPolicy);
    outgoing.setTransferTimeout(0);

    const QByteArray verb = methodName(request.method);
    QNetworkReply* sent = std::visit(
        overloaded{
            [&](const NoBody&) {
                if (request.method == HttpMethod::Get)
                    return m_network->get(outgoing);
                if (request.method == HttpMethod::Head)
                    return m_network->head(outgoing);
                return m_network->sendCustomRequest(outgoing, verb, QByteArray("{}"));
            },
            [&](const boost::json::value& json) {
                return m_network->sendCustomRequest(
                    outgoing, verb, QByteArray::fromStdString(boost::json::serialize(json)));
            },
            [&](const MultipartFile& upload) {
                QHttpMultiPart* form = multipartOf(upload);
                QNetworkReply* reply = m_network->sendCustomRequest(outgoing, verb, form);
                form->setParent(reply);
                return reply;
            },
        },
        request.body);
    std::unique_ptr<QNetworkReply, DeleteLater> reply(sent);

    co_await reply.get();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || isTransportError(reply->error()))
        throw HttpError(transportKind(reply->error()), reply->errorString(), std::nullopt,
                        std::move(request));

    HttpResponse response;
    response.status = status.toInt();
    response.headers = reply->rawHeaderPairs();
    response.rawBody = reply->readAll();
    co_return response;
}

} // namespace zqv
