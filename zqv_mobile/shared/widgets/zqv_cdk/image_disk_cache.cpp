/*
 * Stores image bytes in files named by a hash of their key, lists them in an SQLite table with
 * size and storing time, and holds decoded pictures in memory beside them. The table decides what
 * counts as cached: a file without a row goes at the next sweep, and a row without its file goes
 * at lookup. When the index cannot be opened, m_db stays null and lookups and stores simply miss.
 * A single entry is dropped through removeEntry, which takes its pictures, row and file together.
 */
#include "shared/widgets/zqv_cdk/image_disk_cache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <sqlite3.h>

namespace zqv {

namespace {

constexpr QFile::Permissions privateFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
    | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
constexpr QFile::Permissions privateFile
    = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;

const QString indexName = QStringLiteral("index.db");

// Finalizes its statement at the end of the scope. If preparing fails, stmt is null and stepping
// it gives an error code, so row() and done() return false.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    void bind(int index, const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, because utf8 ends with this call.
        sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    bool row() { return sqlite3_step(stmt) == SQLITE_ROW; }
    bool done() { return sqlite3_step(stmt) == SQLITE_DONE; }
    QString text(int column) const
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)));
    }
    qint64 number(int column) const { return sqlite3_column_int64(stmt, column); }
};

} // namespace

// Costs in m_kept are counted in KiB: a limit of 8388608 bytes becomes 8192.
ImageDiskCache::ImageDiskCache(QString directory, Limits limits, Clock clock)
    : m_directory(std::move(directory))
    , m_limits(limits)
    , m_clock(std::move(clock))
    , m_kept(limits.keptPictureBytes / 1024)
{
    if (!QDir().mkpath(m_directory) || !QFile::setPermissions(m_directory, privateFolder))
        return;
    const QString index = QDir(m_directory).filePath(indexName);
    if (sqlite3_open(index.toUtf8().constData(), &m_db) != SQLITE_OK) {
        // A failed open can still hand back a handle, which has to be closed.
        sqlite3_close(m_db);
        m_db = nullptr;
        return;
    }
    // What is deleted is overwritten, not left in the file's free pages: the index of earlier
    // versions ("images") listed every address with its time.
    const char* schema = "PRAGMA secure_delete = ON;"
                         "DROP TABLE IF EXISTS images;"
                         "CREATE TABLE IF NOT EXISTS entries ("
                         "file TEXT PRIMARY KEY, size INTEGER NOT NULL, "
                         "stored_at INTEGER NOT NULL)";
    if (!QFile::setPermissions(index, privateFile)
        || sqlite3_exec(m_db, schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(m_db);
        m_db = nullptr;
        return;
    }
    sweep();
    // Applies the size limit to what earlier runs left, in case the limit is now lower.
    trim();
}

ImageDiskCache::~ImageDiskCache()
{
    sqlite3_close(m_db);
}

qint64 ImageDiskCache::now() const
{
    return m_clock ? m_clock() : QDateTime::currentSecsSinceEpoch();
}

QString ImageDiskCache::fileNameOf(const QString& key)
{
    // Gives 64 hex digits, a valid file name whatever characters the key holds.
    return QString::fromLatin1(
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex());
}

void ImageDiskCache::sweep()
{
    QSet<QString> listed;
    Statement select(m_db, "SELECT file FROM entries");
    while (select.row())
        listed.insert(select.text(0));
    const QDir folder(m_directory);
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.startsWith(indexName))
            continue; // the index and its journal
        if (listed.contains(name))
            QFile::setPermissions(folder.filePath(name), privateFile);
        else
            QFile::remove(folder.filePath(name));
    }
}

std::optional<QString> ImageDiskCache::lookup(const QString& key)
{
    if (!m_db)
        return std::nullopt;
    const QString name = fileNameOf(key);
    Statement select(m_db, "SELECT stored_at FROM entries WHERE file = ?1");
    select.bind(1, name);
    if (!select.row())
        return std::nullopt;
    const qint64 age = now() - select.number(0);
    const QString path = QDir(m_directory).filePath(name);
    // A clock set back makes an entry younger than zero: its age is unknown, so it is old.
    // A file removed behind our back is a miss, not an error.
    if (age < 0 || age >= m_limits.lifetimeSeconds || !QFile::exists(path)) {
        removeEntry(name);
        return std::nullopt;
    }
    return path;
}

std::optional<QString> ImageDiskCache::store(const QString& key, const QByteArray& bytes)
{
    // Bytes over the whole limit are refused, since trim() would empty the cache to make room for
    // them and then drop them too.
    if (!m_db || bytes.size() > m_limits.maxBytes)
        return std::nullopt;
    const QString name = fileNameOf(key);
    const QString path = QDir(m_directory).filePath(name);
    // The bytes go to a temporary file that replaces the old one only on commit, so a failed write
    // leaves the earlier file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(privateFile)
        || file.write(bytes) != bytes.size() || !file.commit())
        return std::nullopt;
    Statement upsert(
        m_db, "INSERT OR REPLACE INTO entries (file, size, stored_at) VALUES (?1, ?2, ?3)");
    upsert.bind(1, name);
    sqlite3_bind_int64(upsert.stmt, 2, bytes.size());
    sqlite3_bind_int64(upsert.stmt, 3, now());
    // These were decoded from the earlier bytes, so they go even if the row cannot be written.
    m_kept.remove(name);
    if (!upsert.done()) {
        // An older row for this name may remain; lookup() drops it when it finds no file.
        QFile::remove(path);
        return std::nullopt;
    }
    trim();
    return path;
}

void ImageDiskCache::trim()
{
    // The sum is read again each round. With a limit of 100 and sizes 40, 50 and 30, oldest first,
    // the total of 120 costs the first entry and 80 stay.
    for (;;) {
        Statement total(m_db, "SELECT COALESCE(SUM(size), 0) FROM entries");
        if (!total.row() || total.number(0) <= m_limits.maxBytes)
            return;
        Statement oldest(m_db, "SELECT file FROM entries ORDER BY stored_at, rowid LIMIT 1");
        // A failed delete ends the loop, which would otherwise pick the same row forever.
        if (!oldest.row() || !removeEntry(oldest.text(0)))
            return;
    }
}

void ImageDiskCache::remove(const QString& key)
{
    if (m_db)
        removeEntry(fileNameOf(key));
}

QImage ImageDiskCache::keptPicture(const QString& key, QSize bound)
{
    // The entry's age is not checked here: CachedImageSource calls lookup() first, and that drops
    // the pictures of an expired entry.
    if (const auto* pictures = m_kept.object(fileNameOf(key)))
        for (const auto& [size, picture] : *pictures)
            if (size == bound)
                return picture;
    return {};
}

void ImageDiskCache::keepPicture(const QString& key, QSize bound, const QImage& picture)
{
    if (!m_db || picture.isNull())
        return;
    const QString name = fileNameOf(key);
    // An insert replaces everything held under the name, so the pictures of other sizes are
    // carried over into a new list.
    auto pictures = std::make_unique<QList<std::pair<QSize, QImage>>>();
    if (const auto* held = m_kept.object(name))
        for (const auto& kept : *held)
            if (kept.first != bound)
                pictures->append(kept);
    pictures->append({ bound, picture });
    qint64 bytes = 0;
    for (const auto& kept : *pictures)
        bytes += kept.second.sizeInBytes();
    // The cache takes ownership, and deletes the list at once if it costs more than the whole
    // limit. A picture of 480000 bytes costs 468 + 1 = 469; the added 1 keeps tiny ones from
    // costing nothing.
    m_kept.insert(name, pictures.release(), bytes / 1024 + 1);
}

bool ImageDiskCache::removeEntry(const QString& name)
{
    m_kept.remove(name);
    Statement drop(m_db, "DELETE FROM entries WHERE file = ?1");
    drop.bind(1, name);
    // True also when there was no such row; false means that the statement failed.
    const bool dropped = drop.done();
    QFile::remove(QDir(m_directory).filePath(name));
    return dropped;
}

void ImageDiskCache::clear()
{
    if (!m_db)
        return;
    sqlite3_exec(m_db, "DELETE FROM entries", nullptr, nullptr, nullptr);
    m_kept.clear();
    // With no rows left, the sweep removes every file but the index and its journal.
    sweep();
}

ImageDiskCache& ImageDiskCache::shared()
{
    // Built at the first call, which must follow the setting of the application's name, as
    // CacheLocation depends on it.
    static ImageDiskCache cache(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
        + QStringLiteral("/images"));
    return cache;
}

} // namespace zqv
