#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace zqv {

class ImageDiskCache;

/// Turns an image URL into a local file through the disk cache. An http(s) image is
/// fetched once per cache key (the URL without its query) by a network manager of their
/// own, which the sources share and which ends with the last of them, so no request
/// interceptor and no bearer token reach image hosts. Other schemes ("qrc", "file") are
/// passed through. A source that is not `persistent` keeps its picture in memory only (a
/// patient's own photos): nothing of it is written to or read from the disk cache.
class CachedImageSource : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged FINAL)
    Q_PROPERTY(QUrl source READ source NOTIFY sourceChanged FINAL)
    Q_PROPERTY(bool failed READ failed NOTIFY sourceChanged FINAL)
    Q_PROPERTY(bool persistent READ persistent WRITE setPersistent NOTIFY persistentChanged FINAL)

public:
    explicit CachedImageSource(QObject* parent = nullptr);
    ~CachedImageSource() override;

    QString url() const { return m_url; }
    void setUrl(const QString& url);
    /// What to show: a local file or resource; empty while loading or after a failure.
    QUrl source() const { return m_source; }
    bool failed() const { return m_failed; }
    bool persistent() const { return m_persistent; }
    void setPersistent(bool persistent);

    /// Uses `cache` in place of the shared one (tests).
    void setCache(ImageDiskCache* cache) { m_cache = cache; }
    /// The image network manager this source holds; null before its first fetch.
    QNetworkAccessManager* network() const { return m_network.get(); }

Q_SIGNALS:
    void urlChanged();
    void sourceChanged();
    void persistentChanged();

private:
    void resolve();
    /// Stops the fetch in progress, if any, without finishing.
    void dropReply();
    void finish(const QUrl& source, bool failed);
    ImageDiskCache& cache() const;

    QString m_url;
    QUrl m_source;
    bool m_failed = true; // no URL yet: nothing to show
    bool m_persistent = true;
    ImageDiskCache* m_cache = nullptr;
    std::shared_ptr<QNetworkAccessManager> m_network;
    QPointer<QNetworkReply> m_reply;
};

} // namespace zqv
