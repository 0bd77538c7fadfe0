#include "shared/widgets/zqv_cdk/image_disk_cache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <sqlite3.h>

namespace zqv {

namespace {

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    void bind(int index, const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
};

} // namespace

ImageDiskCache::ImageDiskCache(QString directory)
    : m_directory(std::move(directory))
{
    if (!QDir().mkpath(m_directory))
        return;
    const QByteArray path = QDir(m_directory).filePath(QStringLiteral("index.db")).toUtf8();
    if (sqlite3_open(path.constData(), &m_db) != SQLITE_OK) {
        sqlite3_close(m_db);
        m_db = nullptr;
        return;
    }
    const char* schema = "CREATE TABLE IF NOT EXISTS images ("
                         "key TEXT PRIMARY KEY, file TEXT NOT NULL, size INTEGER NOT NULL, "
                         "stored_at INTEGER NOT NULL)";
    if (sqlite3_exec(m_db, schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

ImageDiskCache::~ImageDiskCache()
{
    sqlite3_close(m_db);
}

QString ImageDiskCache::fileNameOf(const QString& key)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex());
}

std::optional<QString> ImageDiskCache::lookup(const QString& key) const
{
    if (!m_db)
        return std::nullopt;
    Statement select(m_db, "SELECT file FROM images WHERE key = ?1");
    select.bind(1, key);
    if (sqlite3_step(select.stmt) != SQLITE_ROW)
        return std::nullopt;
    const auto* file = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 0));
    const QString path = QDir(m_directory).filePath(QString::fromUtf8(file));
    // A file removed behind our back is a miss, not an error.
    if (!QFile::exists(path))
        return std::nullopt;
    return path;
}

std::optional<QString> ImageDiskCache::store(const QString& key, const QByteArray& bytes)
{
    if (!m_db)
        return std::nullopt;
    const QString name = fileNameOf(key);
    const QString path = QDir(m_directory).filePath(name);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return std::nullopt;
    Statement upsert(
        m_db, "INSERT OR REPLACE INTO images (key, file, size, stored_at) VALUES (?1, ?2, ?3, ?4)");
    upsert.bind(1, key);
    upsert.bind(2, name);
    sqlite3_bind_int64(upsert.stmt, 3, bytes.size());
    sqlite3_bind_int64(upsert.stmt, 4, QDateTime::currentSecsSinceEpoch());
    if (sqlite3_step(upsert.stmt) != SQLITE_DONE)
        return std::nullopt;
    return path;
}

ImageDiskCache& ImageDiskCache::shared()
{
    static ImageDiskCache cache(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
        + QStringLiteral("/images"));
    return cache;
}

} // namespace zqv
