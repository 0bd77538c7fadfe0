#pragma once

#include <QDir>
#include <QString>
#include <stdexcept>

namespace zqv {

/// A failure of the local database: it cannot be opened (unreadable, not a database,
/// damaged) or a statement failed. The message names the file, so that the start-up error
/// window can tell the user which file is at fault; it reaches crash reports too, so a file
/// in the home directory is named from "~" on, without the account's name that the home
/// directory's path holds.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(const QString& path, const QString& problem)
        : std::runtime_error(
            QStringLiteral("Database %1: %2").arg(shownPath(path), problem).toStdString())
        , m_path(path)
    {
    }

    /// The file's whole path, for the application's own use; never in the message.
    QString path() const { return m_path; }
    QString text() const { return QString::fromUtf8(what()); }

    /// `path` as the message names it: a path inside the home directory from "~" on.
    static QString shownPath(const QString& path)
    {
        const QString home = QDir::cleanPath(QDir::homePath());
        const QString clean = QDir::cleanPath(path);
        if (home.isEmpty() || home == u"/")
            return clean;
        if (clean == home)
            return QStringLiteral("~");
        if (clean.startsWith(home + u'/'))
            return u'~' + clean.mid(home.size());
        return clean;
    }

private:
    QString m_path;
};

} // namespace zqv
