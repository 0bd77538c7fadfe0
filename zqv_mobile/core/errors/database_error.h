#pragma once

#include <QString>
#include <stdexcept>

namespace zqv {

/// A failure of the local database: it cannot be opened (unreadable, not a database,
/// damaged) or a statement failed. The message carries the file's path, so that the
/// start-up error window can tell the user which file is at fault.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(const QString& path, const QString& problem)
        : std::runtime_error(QStringLiteral("Database %1: %2").arg(path, problem).toStdString())
        , m_path(path)
    {
    }

    QString path() const { return m_path; }
    QString text() const { return QString::fromUtf8(what()); }

private:
    QString m_path;
};

} // namespace zqv
