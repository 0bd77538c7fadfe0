#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

struct sqlite3;

namespace zqv {

/// How long the image cache serves an entry, and how much it holds.
struct ImageCacheLimits {
    qint64 lifetimeSeconds = 7 * 24 * 3600;
    qint64 maxBytes = 50 * 1024 * 1024;
};

/// The disk cache of network images: one file per key under `directory`, named by the
/// SHA-256 of the key, and an index in SQLite ("index.db" beside the files) that holds only
/// those names with each entry's size and the time it was stored, never the addresses.
/// The folder is the user's alone (0700), its files too (0600). An entry is served for
/// `lifetimeSeconds` after it was stored, then asked for again; the entries together
/// hold at most `maxBytes`, the oldest going first. Opening it removes the files the
/// index does not list. Not copyable; a failure to open leaves the cache empty and every store
/// a no-op.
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
};

} // namespace zqv
