#include "shared/widgets/zqv_cdk/cached_image_source.h"

#include <QFile>
#include <QFutureWatcher>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QQmlEngine>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>

#include "core/network/http_client.h"
#include "core/network/no_cookie_jar.h"
#include "core/network/web_address.h"
#include "shared/widgets/kit_rules.h"
#include "shared/widgets/zqv_cdk/decoded_pictures.h"
#include "shared/widgets/zqv_cdk/image_disk_cache.h"

namespace zqv {

namespace {

// Images come from outside hosts: a manager of their own keeps the API's interceptor and
// credentials away from them, and keeps no cookie. The image sources own it together, so it
// ends with the last of them (they end with the QML engine), never after the application
// object.
std::shared_ptr<QNetworkAccessManager> imageNetwork()
{
    static std::weak_ptr<QNetworkAccessManager> shared;
    std::shared_ptr<QNetworkAccessManager> manager = shared.lock();
    if (!manager) {
        manager = std::make_shared<QNetworkAccessManager>();
        manager->setCookieJar(new NoCookieJar(manager.get()));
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
    DecodedPictures::withdraw(m_source);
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

QSize CachedImageSource::decodeBound() const
{
    if (!m_decodeSize.isValid())
        return {};
    return { int(std::ceil(m_decodeSize.width())), int(std::ceil(m_decodeSize.height())) };
}

ImageDiskCache& CachedImageSource::cache() const
{
    return m_cache ? *m_cache : ImageDiskCache::shared();
}

void CachedImageSource::classBegin()
{
    m_complete = false;
}

void CachedImageSource::componentComplete()
{
    m_complete = true;
    resolve();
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

void CachedImageSource::setDecodeSize(QSizeF size)
{
    if (size == m_decodeSize)
        return;
    m_decodeSize = size;
    Q_EMIT decodeSizeChanged();
    decode();
}

void CachedImageSource::finish(const QUrl& source, bool failed)
{
    if (source != m_source)
        DecodedPictures::withdraw(m_source);
    m_source = source;
    m_failed = failed;
    Q_EMIT sourceChanged();
}

void CachedImageSource::resolve()
{
    if (!m_complete)
        return; // all its properties are set first
    dropReply();
    ++m_picture;
    m_bytes.clear();
    m_keptFile.clear();
    m_keyToStore.clear();
    m_fromCache = false;
    const QUrl url(m_url, QUrl::StrictMode);
    if (m_url.isEmpty() || !url.isValid())
        return finish({}, true);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("qrc") || scheme == QLatin1String("file"))
        return finish(url, false);
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return finish({}, true);
    if (!m_persistent && !isPrivateWebAddress(url))
        return finish({}, true);

    const QString key = imageCacheKey(m_url);
    const auto file = m_persistent ? cache().lookup(key) : std::nullopt;
    if (const QImage kept = file ? cache().keptPicture(key, decodeBound()) : QImage();
        !kept.isNull()) {
        // Shown as it was decoded before; its bytes are read only to decode it again.
        m_keptFile = *file;
        m_fromCache = true;
        return finish(DecodedPictures::publish(kept, qmlEngine(this)), false);
    }
    finish({}, false);
    if (file) {
        QFile cached(*file);
        if (cached.open(QIODevice::ReadOnly))
            m_bytes = cached.readAll();
        if (!m_bytes.isEmpty()) {
            m_fromCache = true;
            return decode();
        }
        cache().remove(key);
    }
    fetch(url, key);
}

void CachedImageSource::fetch(const QUrl& url, const QString& key)
{
    QNetworkRequest request(url);
    // A patient's picture follows a redirect only to where it travels privately too.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
        m_persistent ? QNetworkRequest::NoLessSafeRedirectPolicy
                     : QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    if (!m_network)
        m_network = imageNetwork();
    QNetworkReply* reply = m_network->get(request);
    m_reply = reply;
    if (!m_persistent)
        connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& target) {
            if (isPrivateWebAddress(target))
                Q_EMIT reply->redirectAllowed();
            else
                reply->abort();
        });
    connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64 total) {
        if (received > maxAnswerBytes || total > maxAnswerBytes)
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
        // Progress is reported at intervals: a body that came in whole between two reports
        // is over the limit before any report could stop it.
        if (bytes.isEmpty() || bytes.size() > maxAnswerBytes)
            return finish({}, true);
        m_bytes = bytes;
        if (m_persistent)
            m_keyToStore = key;
        decode();
    });
}

void CachedImageSource::decode()
{
    if (m_bytes.isEmpty() && !m_keptFile.isEmpty()) {
        QFile kept(std::exchange(m_keptFile, {}));
        if (kept.open(QIODevice::ReadOnly))
            m_bytes = kept.readAll();
    }
    if (m_decoding || m_bytes.isEmpty())
        return;
    m_decoding = true;
    const QSize bound = decodeBound();
    // The watcher goes with this source: a decoding that ends after it reports to nobody.
    auto* watcher = new QFutureWatcher<QImage>(this);
    connect(
        watcher, &QFutureWatcherBase::finished, this, [this, watcher, picture = m_picture, bound] {
            watcher->deleteLater();
            m_decoding = false;
            if (picture == m_picture)
                decoded(watcher->result(), bound);
            else
                decode(); // another picture came meanwhile
        });
    watcher->setFuture(
        QtConcurrent::run([bytes = m_bytes, bound] { return decodePicture(bytes, bound); }));
}

void CachedImageSource::decoded(const QImage& picture, QSize bound)
{
    if (picture.isNull()) {
        // The bytes may be a patient's photo: the log says what they are, never what is in them.
        qWarning("A picture could not be decoded (%s)", qPrintable(pictureSummary(m_bytes)));
        if (m_fromCache)
            cache().remove(imageCacheKey(m_url));
        m_bytes.clear();
        m_keyToStore.clear();
        return finish({}, true);
    }
    // Kept in memory too while its entry lasts, so that it shows again at once.
    bool inCache = m_fromCache;
    if (!m_keyToStore.isEmpty())
        inCache = cache().store(std::exchange(m_keyToStore, {}), m_bytes).has_value();
    if (inCache)
        cache().keepPicture(imageCacheKey(m_url), bound, picture);
    finish(DecodedPictures::publish(picture, qmlEngine(this)), false);
    if (decodeBound() != bound)
        decode();
}

} // namespace zqv

#include "moc_cached_image_source.cpp"
