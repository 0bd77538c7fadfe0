#include "shared/widgets/zqv_cdk/cached_image_source.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "shared/widgets/kit_rules.h"
#include "shared/widgets/zqv_cdk/image_disk_cache.h"

namespace zqv {

namespace {

// Images come from outside hosts: a manager of their own keeps the API's interceptor and
// credentials away from them.
QNetworkAccessManager& imageNetwork()
{
    static QNetworkAccessManager manager;
    return manager;
}

constexpr qint64 maxImageBytes = 20 * 1024 * 1024;

} // namespace

CachedImageSource::CachedImageSource(QObject* parent)
    : QObject(parent)
{
}

CachedImageSource::~CachedImageSource()
{
    if (m_reply)
        m_reply->abort();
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

void CachedImageSource::finish(const QUrl& source, bool failed)
{
    m_source = source;
    m_failed = failed;
    Q_EMIT sourceChanged();
}

void CachedImageSource::resolve()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply = nullptr;
    }
    const QUrl url(m_url, QUrl::StrictMode);
    if (m_url.isEmpty() || !url.isValid())
        return finish({}, true);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("qrc") || scheme == QLatin1String("file"))
        return finish(url, false);
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return finish({}, true);

    const QString key = imageCacheKey(m_url);
    if (const auto file = cache().lookup(key))
        return finish(QUrl::fromLocalFile(*file), false);

    finish({}, false);
    QNetworkRequest request(url);
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    QNetworkReply* reply = imageNetwork().get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64) {
        if (received > maxImageBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, key] {
        reply->deleteLater();
        if (reply != m_reply)
            return;
        m_reply = nullptr;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300)
            return finish({}, true);
        const QByteArray bytes = reply->readAll();
        if (bytes.isEmpty())
            return finish({}, true);
        if (const auto file = cache().store(key, bytes))
            return finish(QUrl::fromLocalFile(*file), false);
        finish({}, true);
    });
}

} // namespace zqv
