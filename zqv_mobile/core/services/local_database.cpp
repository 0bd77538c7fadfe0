/*
 * Keeps text records in one SQLite table, addressed by store and key. open connects, creates the
 * table if needed and checks the file before it hands the object out. value, setValue and remove
 * then each prepare a statement, bind its texts and step it once. Unexpected result codes lead to
 * fail, which reads the connection's last error and so must run before another call replaces it.
 */
#include "core/services/local_database.h"

#include "core/errors/database_error.h"

#include <sqlite3.h>

namespace zqv {

namespace {

// Finalises a prepared statement on every path out of a call.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    ~Statement() { sqlite3_finalize(handle); }
};

// SQLITE_TRANSIENT makes SQLite copy the bytes, so callers may pass a temporary such as
// key.toUtf8(), which is gone before the statement is stepped.
void bindText(sqlite3_stmt* statement, int index, const QByteArray& utf8)
{
    sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

} // namespace

std::shared_ptr<LocalDatabase> LocalDatabase::open(const QString& path)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(
        path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a connection, which holds the message and has to be
        // closed; db is null only when SQLite could not allocate it.
        const QString problem = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        throw DatabaseError(path, problem);
    }
    // From here on the object owns db, so a throw further down closes the connection through the
    // destructor.
    std::shared_ptr<LocalDatabase> database(new LocalDatabase(path, db));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 5000);
    // The first statement reads the file, so a file that is no database fails here.
    database->exec("CREATE TABLE IF NOT EXISTS records ("
                   " store TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
                   " PRIMARY KEY (store, key)) WITHOUT ROWID");
    {
        Statement check;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check.handle, nullptr) != SQLITE_OK
            || sqlite3_step(check.handle) != SQLITE_ROW)
            database->fail("checking");
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.handle, 0));
        // A sound file gives the single row "ok"; otherwise the rows describe problems, so looking
        // at the first one is enough.
        if (!verdict || qstrcmp(verdict, "ok") != 0)
            throw DatabaseError(path, QStringLiteral("the file is damaged"));
    }
    return database;
}

LocalDatabase::LocalDatabase(QString path, sqlite3* db)
    : m_path(std::move(path))
    , m_db(db)
{
}

LocalDatabase::~LocalDatabase()
{
    sqlite3_close(m_db);
}

void LocalDatabase::fail(const char* doing) const
{
    throw DatabaseError(m_path,
        QStringLiteral("%1: %2").arg(
            QLatin1String(doing), QString::fromUtf8(sqlite3_errmsg(m_db))));
}

void LocalDatabase::exec(const char* sql)
{
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail("opening");
}

std::optional<QByteArray> LocalDatabase::value(const StoreRef& store, const QString& key)
{
    Statement s;
    if (sqlite3_prepare_v2(
            m_db, "SELECT value FROM records WHERE store = ?1 AND key = ?2", -1, &s.handle, nullptr)
        != SQLITE_OK)
        fail("reading");
    bindText(s.handle, 1, store.name.toUtf8());
    bindText(s.handle, 2, key.toUtf8());
    switch (sqlite3_step(s.handle)) {
    case SQLITE_ROW: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(s.handle, 0));
        // An empty value comes back as an empty array inside the optional, which keeps it apart
        // from a missing key.
        return QByteArray(data, sqlite3_column_bytes(s.handle, 0));
    }
    case SQLITE_DONE:
        return std::nullopt;
    default:
        fail("reading");
    }
}

// A second write for the same store and key conflicts with the primary key, and the statement then
// updates that row instead of adding one.
void LocalDatabase::setValue(const StoreRef& store, const QString& key, const QByteArray& value)
{
    Statement s;
    if (sqlite3_prepare_v2(m_db,
            "INSERT INTO records (store, key, value) VALUES (?1, ?2, ?3)"
            " ON CONFLICT (store, key) DO UPDATE SET value = excluded.value",
            -1, &s.handle, nullptr)
        != SQLITE_OK)
        fail("writing");
    bindText(s.handle, 1, store.name.toUtf8());
    bindText(s.handle, 2, key.toUtf8());
    bindText(s.handle, 3, value);
    if (sqlite3_step(s.handle) != SQLITE_DONE)
        fail("writing");
}

void LocalDatabase::remove(const StoreRef& store, const QString& key)
{
    Statement s;
    if (sqlite3_prepare_v2(
            m_db, "DELETE FROM records WHERE store = ?1 AND key = ?2", -1, &s.handle, nullptr)
        != SQLITE_OK)
        fail("deleting");
    bindText(s.handle, 1, store.name.toUtf8());
    bindText(s.handle, 2, key.toUtf8());
    // A delete ends with SQLITE_DONE whether or not a row matched, so an absent key is no error.
    if (sqlite3_step(s.handle) != SQLITE_DONE)
        fail("deleting");
}

} // namespace zqv
