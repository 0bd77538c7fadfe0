#pragma once

#include <QByteArray>
#include <QCache>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

struct sqlite3;

namespace zqv {

/// How long the image cache serves an entry, and how much it holds.
struct ImageCacheLimits {
    qint64 lifetimeSeconds = 7 * 24 * 3600;
    qint64 maxBytes = 50 * 1024 * 1024;
    /// What the pictures decoded from the entries and kept in memory hold together.
    qint64 keptPictureBytes = 8 * 1024 * 1024;
};

/// The disk cache of network images: one file per key under `directory`, named by the
/// SHA-256 of the key, and an index in SQLite ("index.db" beside the files) that holds only
/// those names with each entry's size and the time it was stored, never the addresses.
/// The folder is the user's alone (0700), its files too (0600). An entry is served for
/// `lifetimeSeconds` after it was stored, then asked for again; the entries together
/// hold at most `maxBytes`, the oldest going first. Opening it removes the files the
/// index does not list. Not copyable; a failure to open leaves the cache empty and every store
/// a no-op. The pictures decoded from its entries may be kept in memory beside them, and go
/// with their entry.
class ImageDiskCache {
public:
    using Limits = ImageCacheLimits;
    /// Seconds since the epoch; the system clock unless a test gives its own.
    using Clock = std::function<qint64()>;

    explicit ImageDiskCache(QString directory, Limits limits = {}, Clock clock = {});
    ~ImageDiskCache();
    ImageDiskCache(const ImageDiskCache&) = delete;
    ImageDiskCache& operator=(const ImageDiskCache&) = delete;

    bool isOpen() const { return m_db != nullptr; }
    QString directory() const { return m_directory; }

    /// The file of `key` when it is cached, within its lifetime and still on disk; an entry
    /// past its lifetime is removed.
    std::optional<QString> lookup(const QString& key);
    /// Writes `bytes` as the entry of `key` and returns its file, or none on failure or when
    /// they alone are above the size bound. Older entries go until the bound holds again.
    std::optional<QString> store(const QString& key, const QByteArray& bytes);
    /// Removes the entry of `key`, if any.
    void remove(const QString& key);
    /// Removes every entry (the user signs out).
    void clear();

    /// The picture of the entry of `key` as decoded to fit `bound`, when it was kept (see
    /// keepPicture); a null image otherwise. Ask only after `lookup` found the entry.
    QImage keptPicture(const QString& key, QSize bound);
    /// Keeps `picture`, decoded from the entry of `key` to fit `bound`, in memory until the
    /// entry goes or is stored again, so that it shows again without being read or decoded;
    /// the least recently shown go first once the pictures hold more than `keptPictureBytes`.
    void keepPicture(const QString& key, QSize bound, const QImage& picture);

    /// The file name of `key` (the hex SHA-256 of its UTF-8 form).
    static QString fileNameOf(const QString& key);

    /// The cache of the application, under the platform's cache directory.
    static ImageDiskCache& shared();

private:
    qint64 now() const;
    /// Whether the index let go of it; its file goes either way.
    bool removeEntry(const QString& name);
    /// Drops the oldest entries until the sizes add up to the bound at most.
    void trim();
    /// Removes the files the index does not list and makes the others private.
    void sweep();

    QString m_directory;
    Limits m_limits;
    Clock m_clock;
    sqlite3* m_db = nullptr;
    /// The kept pictures of each entry (by its file name), in kilobytes.
    QCache<QString, QList<std::pair<QSize, QImage>>> m_kept;
};

} // namespace zqv
