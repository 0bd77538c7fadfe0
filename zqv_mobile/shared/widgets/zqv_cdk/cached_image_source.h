#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace zqv {

class ImageDiskCache;

/// Turns an image URL into a picture decoded at the size it is shown. An http(s) image is
/// fetched once per cache key (the URL without its query) by a network manager of their
/// own, which the sources share and which ends with the last of them, so no request
/// interceptor, no bearer token and no cookie reach image hosts. Its bytes are decoded off
/// the interface's thread to fit `decodeSize` and shown from memory (`source`, an address
/// of DecodedPictures); only bytes that decoded are written to the disk cache, and a
/// picture of the disk cache decoded before at the same size shows at once, as kept. Other schemes
/// ("qrc", "file") are passed through. A source that is not `persistent` shows a patient's
/// own picture: it is fetched over https only (plain http on a loopback host), and nothing
/// of it is written to or read from the disk cache.
class CachedImageSource : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged FINAL)
    Q_PROPERTY(QUrl source READ source NOTIFY sourceChanged FINAL)
    Q_PROPERTY(bool failed READ failed NOTIFY sourceChanged FINAL)
    Q_PROPERTY(bool persistent READ persistent WRITE setPersistent NOTIFY persistentChanged FINAL)
    Q_PROPERTY(QSizeF decodeSize READ decodeSize WRITE setDecodeSize NOTIFY decodeSizeChanged FINAL)

public:
    explicit CachedImageSource(QObject* parent = nullptr);
    ~CachedImageSource() override;

    void classBegin() override;
    void componentComplete() override;

    QString url() const { return m_url; }
    void setUrl(const QString& url);
    /// What to show: a decoded picture, a resource or a local file; empty while loading or
    /// after a failure.
    QUrl source() const { return m_source; }
    bool failed() const { return m_failed; }
    bool persistent() const { return m_persistent; }
    void setPersistent(bool persistent);
    /// The box, in device pixels, that the picture is decoded to fit (at its own size while
    /// none is given; a fraction of a pixel counts whole); a change decodes it again.
    QSizeF decodeSize() const { return m_decodeSize; }
    void setDecodeSize(QSizeF size);

    /// Uses `cache` in place of the shared one (tests).
    void setCache(ImageDiskCache* cache) { m_cache = cache; }
    /// The image network manager this source holds; null before its first fetch.
    QNetworkAccessManager* network() const { return m_network.get(); }

Q_SIGNALS:
    void urlChanged();
    void sourceChanged();
    void persistentChanged();
    void decodeSizeChanged();

private:
    void resolve();
    void fetch(const QUrl& url, const QString& key);
    /// Stops the fetch in progress, if any, without finishing.
    void dropReply();
    /// Decodes the held bytes at the wanted size, one decoding at a time.
    void decode();
    void decoded(const QImage& picture, QSize bound);
    void finish(const QUrl& source, bool failed);
    /// The decode size in whole device pixels; invalid while none is given.
    QSize decodeBound() const;
    ImageDiskCache& cache() const;

    QString m_url;
    QUrl m_source;
    bool m_failed = true; // no URL yet: nothing to show
    bool m_persistent = true;
    QSizeF m_decodeSize;
    /// Made in C++, or by QML with all its properties set: nothing starts before.
    bool m_complete = true;
    ImageDiskCache* m_cache = nullptr;
    std::shared_ptr<QNetworkAccessManager> m_network;
    QPointer<QNetworkReply> m_reply;

    /// The picture's bytes, as fetched or read from the cache; empty while there is none.
    QByteArray m_bytes;
    /// Its cache key, while its bytes are fresh from the network and still to be stored.
    QString m_keyToStore;
    /// The cache file of a picture shown as kept in memory, read when it must be decoded
    /// again (at another size); empty otherwise.
    QString m_keptFile;
    /// Whether its bytes came from the disk cache (an entry that no longer decodes goes).
    bool m_fromCache = false;
    /// Counts the pictures this source took: a decoding of an earlier one is not shown.
    quint64 m_picture = 0;
    bool m_decoding = false;
};

} // namespace zqv
