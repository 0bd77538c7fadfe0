#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

struct sqlite3;

namespace zqv {

/// The disk cache of network images: one file per key under `directory`, named by the
/// SHA-256 of the key, and an index of the keys in SQLite ("index.db" beside the files).
/// Not copyable; a failure to open leaves the cache empty and every store a no-op.
class ImageDiskCache {
public:
    explicit ImageDiskCache(QString directory);
    ~ImageDiskCache();
    ImageDiskCache(const ImageDiskCache&) = delete;
    ImageDiskCache& operator=(const ImageDiskCache&) = delete;

    bool isOpen() const { return m_db != nullptr; }

    /// The file of `key` when it is cached and still on disk.
    std::optional<QString> lookup(const QString& key) const;
    /// Writes `bytes` as the entry of `key` and returns its file, or none on failure.
    std::optional<QString> store(const QString& key, const QByteArray& bytes);

    /// The file name of `key` (the hex SHA-256 of its UTF-8 form).
    static QString fileNameOf(const QString& key);

    /// The cache of the application, under the platform's cache directory.
    static ImageDiskCache& shared();

private:
    QString m_directory;
    sqlite3* m_db = nullptr;
};

} // namespace zqv
