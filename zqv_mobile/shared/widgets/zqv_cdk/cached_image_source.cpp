#include "shared/widgets/zqv_cdk/cached_image_source.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "core/network/http_client.h"
#include "shared/widgets/kit_rules.h"
#include "shared/widgets/zqv_cdk/image_disk_cache.h"

namespace zqv {

namespace {

// Images come from outside hosts: a manager of their own keeps the API's interceptor and
// credentials away from them. The image sources own it together, so it ends with the last
// of them (they end with the QML engine), never after the application object.
std::shared_ptr<QNetworkAccessManager> imageNetwork()
{
    static std::weak_ptr<QNetworkAccessManager> shared;
    std::shared_ptr<QNetworkAccessManager> manager = shared.lock();
    if (!manager) {
        manager = std::make_shared<QNetworkAccessManager>();
        shared = manager;
    }
    return manager;
}

} // namespace

CachedImageSource::CachedImageSource(QObject* parent)
    : QObject(parent)
{
}

CachedImageSource::~CachedImageSource()
{
    dropReply();
}

void CachedImageSource::dropReply()
{
    if (!m_reply)
        return;
    m_reply->disconnect(this);
    m_reply->abort();
    m_reply->deleteLater();
    m_reply = nullptr;
}

ImageDiskCache& CachedImageSource::cache() const
{
    return m_cache ? *m_cache : ImageDiskCache::shared();
}

void CachedImageSource::setUrl(const QString& url)
{
    if (url == m_url)
        return;
    m_url = url;
    Q_EMIT urlChanged();
    resolve();
}

void CachedImageSource::setPersistent(bool persistent)
{
    if (persistent == m_persistent)
        return;
    m_persistent = persistent;
    Q_EMIT persistentChanged();
    resolve();
}

void CachedImageSource::finish(const QUrl& source, bool failed)
{
    m_source = source;
    m_failed = failed;
    Q_EMIT sourceChanged();
}

void CachedImageSource::resolve()
{
    dropReply();
    const QUrl url(m_url, QUrl::StrictMode);
    if (m_url.isEmpty() || !url.isValid())
        return finish({}, true);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("qrc") || scheme == QLatin1String("file"))
        return finish(url, false);
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return finish({}, true);

    const QString key = imageCacheKey(m_url);
    if (const auto file = m_persistent ? cache().lookup(key) : std::nullopt)
        return finish(QUrl::fromLocalFile(*file), false);

    finish({}, false);
    QNetworkRequest request(url);
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    if (!m_network)
        m_network = imageNetwork();
    QNetworkReply* reply = m_network->get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64 total) {
        if (received > maxAnswerBytes || total > maxAnswerBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, key, persistent = m_persistent] {
        reply->deleteLater();
        if (reply != m_reply)
            return;
        m_reply = nullptr;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300)
            return finish({}, true);
        const QByteArray bytes = reply->readAll();
        // Progress is reported at intervals: a body that came in whole between two reports
        // is over the limit before any report could stop it.
        if (bytes.isEmpty() || bytes.size() > maxAnswerBytes)
            return finish({}, true);
        if (!persistent)
            return finish(QUrl(QStringLiteral("data:application/octet-stream;base64,")
                              + QString::fromLatin1(bytes.toBase64())),
                false);
        if (const auto file = cache().store(key, bytes))
            return finish(QUrl::fromLocalFile(*file), false);
        finish({}, true);
    });
}

} // namespace zqv
