#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

struct sqlite3;

namespace zqv {

/// A reference to one store (a set of keyed records) inside the local database.
struct StoreRef {
    QString name;

    bool operator==(const StoreRef&) const = default;

    /// The default store, which holds the record "User".
    static StoreRef main() { return { QStringLiteral("main") }; }
};

/// The application's local database: one SQLite file holding keyed text records per store.
/// Opened once at start and kept open for the run; used on the UI thread only. Statements
/// are parameterised, and each write is one statement, so SQLite's journal makes it
/// all-or-nothing: a crash mid-write leaves the earlier value, never half a record.
class LocalDatabase {
public:
    /// Opens the file at `path`, creating an empty database when it is missing, and checks
    /// that it is a sound database. Throws DatabaseError naming the path.
    static std::shared_ptr<LocalDatabase> open(const QString& path);

    ~LocalDatabase();
    LocalDatabase(const LocalDatabase&) = delete;
    LocalDatabase& operator=(const LocalDatabase&) = delete;

    QString path() const { return m_path; }

    std::optional<QByteArray> value(const StoreRef& store, const QString& key);
    /// Writes `value` under `key`, replacing an earlier value.
    void setValue(const StoreRef& store, const QString& key, const QByteArray& value);
    /// Removes `key`; nothing happens when it is absent.
    void remove(const StoreRef& store, const QString& key);

private:
    LocalDatabase(QString path, sqlite3* db);
    [[noreturn]] void fail(const char* doing) const;
    void exec(const char* sql);

    QString m_path;
    sqlite3* m_db;
};

} // namespace zqv
