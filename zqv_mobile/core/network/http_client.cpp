#include "core/network/http_client.h"

#include "core/network/no_cookie_jar.h"
#include "core/network/one_pass_body.h"
#include "core/network/request_error.h"
#include "core/network/url_forming.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUuid>

namespace zqv {

namespace {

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

/// A multipart form (RFC 7578) with the one file part, and its content type naming the
/// boundary unquoted. The file's length is taken now; its bytes are read as they are sent.
std::pair<std::unique_ptr<OnePassBody>, QByteArray> multipartOf(const MultipartFile& upload)
{
    auto file = std::make_unique<QFile>(upload.filePath);
    if (!file->open(QIODevice::ReadOnly))
        throw RequestError(QStringLiteral("the file to upload cannot be read"));
    const QByteArray boundary = "zqv-boundary-" + QUuid::createUuid().toByteArray(QUuid::Id128);
    const QByteArray head = "--" + boundary
        + "\r\n"
          "Content-Disposition: form-data; name=\""
        + escapeFormName(upload.partName) + "\"; filename=\""
        + escapeFormName(fileNameOf(upload.filePath))
        + "\"\r\n"
          "Content-Type: application/octet-stream\r\n\r\n";
    const QByteArray tail = "\r\n--" + boundary + "--\r\n";
    const qint64 length = file->size();
    return { std::make_unique<OnePassBody>(head, std::move(file), length, tail),
        "multipart/form-data; boundary=" + boundary };
}

/// What a request sends: a GET nothing, another method without a body "{}".
std::unique_ptr<OnePassBody> bodyOf(const HttpRequest& request)
{
    if (const auto* json = std::get_if<boost::json::value>(&request.body))
        return std::make_unique<OnePassBody>(
            QByteArray::fromStdString(boost::json::serialize(*json)));
    return std::make_unique<OnePassBody>(
        request.method == HttpMethod::Get ? QByteArray() : QByteArray("{}"));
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

/// Network-layer errors (connection, TLS, proxy); the other ranges restate a status, so an
/// error of theirs with a success status is the transport's too (a body that could not be
/// read, a request that would have had to be sent again).
bool isTransportError(QNetworkReply::NetworkError error, int status)
{
    const int code = int(error);
    return (code >= 1 && code < 200)
        || (error != QNetworkReply::NoError && status >= 200 && status < 300);
}

/// Whether the connection ended before the whole answer had arrived. Qt finishes some such
/// replies without an error (a connection that closes as its last bytes are read, one the
/// answer declares to be closed), with the body cut short of its declared length.
bool cutShort(const QNetworkReply& reply, int status, qsizetype received)
{
    // Without a length the body ends where the connection does; these two statuses declare
    // the length of a body they never carry.
    if (!reply.hasRawHeader("content-length") || status == 204 || status == 304)
        return false;
    bool valid = false;
    const qint64 declared = reply.rawHeader("content-length").trimmed().toLongLong(&valid);
    return !valid || received < declared;
}

/// Whether the body is in a content coding other than the identity the request asked for.
bool encoded(const QNetworkReply& reply)
{
    const QByteArray coding = reply.rawHeader("content-encoding").trimmed().toLower();
    return !coding.isEmpty() && coding != "identity";
}

} // namespace

HttpClient::HttpClient(QObject* parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
{
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_network->setTransferTimeout(0);
    m_network->setCookieJar(new NoCookieJar(m_network));
}

HttpClient::~HttpClient() = default;

void HttpClient::setBaseUrl(const QString& baseUrl)
{
    m_options.baseUrl = baseUrl;
    m_apiOrigin = QUrl(baseUrl);
}

void HttpClient::addInterceptor(std::shared_ptr<HttpInterceptor> interceptor)
{
    if (interceptor)
        m_interceptors.push_back(std::move(interceptor));
}

HttpRequest HttpClient::compose(HttpMethod method, const QString& path, QList<QueryParameter> query,
    HttpBody body, QList<HeaderParameter> headers) const
{
    HttpRequest request;
    request.method = method;
    request.baseUrl = m_options.baseUrl;
    request.path = path;
    for (QueryParameter& parameter : query) {
        if (!parameter.value.isAbsent())
            request.query.append(std::move(parameter));
    }
    request.headers.append({ "content-type", m_options.contentType });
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
        throw HttpError(
            HttpError::Kind::Other, QStringLiteral("Invalid request URL"), std::nullopt, request);

    HttpRequest hop = request;
    // Credentials go to the API's own origin only, whatever an interceptor added.
    if (!sameOrigin(url, m_apiOrigin))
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
                    QStringLiteral("Redirect to another origin refused"), std::nullopt, request);
            if (response.status == 303
                || ((response.status == 301 || response.status == 302)
                    && hop.method != HttpMethod::Get)) {
                hop.method = HttpMethod::Get;
                hop.body = NoBody {};
            }
            current = target;
            continue;
        }
        response.data
            = decodeBody(response.rawBody, response.header("content-type"), request.responseType);
        if (response.status < 200 || response.status > 299) {
            const int status = response.status;
            throw HttpError(HttpError::Kind::Response,
                QStringLiteral("Received status code %1").arg(status), std::move(response),
                request);
        }
        co_return response;
    }
}

QCoro::Task<HttpResponse> HttpClient::exchange(QUrl url, HttpRequest request)
{
    QNetworkRequest outgoing(url);
    std::unique_ptr<OnePassBody> body;
    QByteArray formType;
    if (const auto* upload = std::get_if<MultipartFile>(&request.body))
        std::tie(body, formType) = multipartOf(*upload);
    else
        body = bodyOf(request);
    for (const auto& [name, value] : request.headers) {
        // The form names its boundary in its own content type.
        if (!formType.isEmpty() && name.compare("content-type", Qt::CaseInsensitive) == 0)
            continue;
        outgoing.setRawHeader(name, value);
    }
    if (!formType.isEmpty())
        outgoing.setRawHeader("Content-Type", formType);
    outgoing.setHeader(QNetworkRequest::ContentLengthHeader, body->length());
    // The body as it is sent, with its declared length: Qt would hide the length of a
    // compressed one, and with it an answer cut short.
    outgoing.setRawHeader("Accept-Encoding", "identity");
    // Qt may neither copy the body (the copy could be sent again) nor wait for a redirect.
    outgoing.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    outgoing.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    outgoing.setTransferTimeout(0);

    // Every method goes out with its one-pass body, a GET with an empty one: a request
    // without a body is one that Qt would send again by itself.
    std::unique_ptr<QNetworkReply, DeleteLater> reply(
        m_network->sendCustomRequest(outgoing, methodName(request.method), body.get()));
    body.release()->setParent(reply.get());

    // An answer above the limit is refused as soon as its size is declared or reached.
    bool tooLarge = false;
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
        [&tooLarge, sent = reply.get()](qint64 received, qint64 total) {
            if (received > maxAnswerBytes || total > maxAnswerBytes) {
                tooLarge = true;
                sent->abort();
            }
        });

    co_await reply.get();

    if (tooLarge)
        throw HttpError(HttpError::Kind::Other,
            QStringLiteral("The answer is larger than %1 MB").arg(maxAnswerBytes >> 20),
            std::nullopt, std::move(request));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || isTransportError(reply->error(), status.toInt()))
        throw HttpError(
            transportKind(reply->error()), reply->errorString(), std::nullopt, std::move(request));

    HttpResponse response;
    response.status = status.toInt();
    response.headers = reply->rawHeaderPairs();
    response.rawBody = reply->readAll();
    if (cutShort(*reply, response.status, response.rawBody.size()))
        throw HttpError(HttpError::Kind::Other,
            QStringLiteral("The connection closed before the whole answer had arrived"),
            std::nullopt, std::move(request));
    if (encoded(*reply))
        throw HttpError(HttpError::Kind::Other,
            QStringLiteral("The answer is in a content coding that was not asked for"),
            std::nullopt, std::move(request));
    co_return response;
}

} // namespace zqv

#include "moc_http_client.cpp"
