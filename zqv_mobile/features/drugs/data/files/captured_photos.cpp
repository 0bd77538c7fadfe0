/*
 * Manages a per-run folder of photo files, guarded by a lock file inside it. newFile makes folder
 * and lock on first use through ready; remove and clear delete files but spare the lock.
 * removeLeftovers looks for folders by the same prefix and deletes those whose lock it can take.
 */
#include "features/drugs/data/files/captured_photos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QUuid>

namespace zqv {

namespace {

// Shared by ready and removeLeftovers, so the application name must be the same in both for old
// folders to be found. With no name the prefix is "zqv-photos-".
QString folderPrefix()
{
    const QString application = QCoreApplication::applicationName();
    return (application.isEmpty() ? QStringLiteral("zqv") : application)
        + QStringLiteral("-photos-");
}

const QString& lockName()
{
    static const QString name = QStringLiteral("run.lock");
    return name;
}

} // namespace

CapturedPhotos::CapturedPhotos(QString parent)
    : m_parent(std::move(parent))
{
}

CapturedPhotos::~CapturedPhotos()
{
    // The lock goes first: its file is in the folder.
    m_lock.reset();
}

CapturedPhotos& CapturedPhotos::shared()
{
    static CapturedPhotos photos(QDir::tempPath());
    return photos;
}

void CapturedPhotos::removeLeftovers(const QString& parent)
{
    const QDir root(parent.isEmpty() ? QDir::tempPath() : parent);
    const QStringList folders = root.entryList(
        { folderPrefix() + u'*' }, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& name : folders) {
        QDir folder(root.filePath(name));
        // Taken only when no running process holds it: a lock whose process has ended is
        // stale, and age alone makes none stale.
        QLockFile lock(folder.filePath(lockName()));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue;
        // Released before the removal because the lock file lies in the folder, and Windows does
        // not delete a file that is held open.
        lock.unlock();
        folder.removeRecursively();
    }
}

bool CapturedPhotos::ready()
{
    if (m_folder && m_folder->isValid())
        return true;
    auto folder = std::make_unique<QTemporaryDir>(
        QDir(m_parent).filePath(folderPrefix() + QStringLiteral("XXXXXX")));
    if (!folder->isValid())
        return false;
    // Both objects stay local until the lock is held. If locking fails, the QTemporaryDir deletes
    // its new folder on return and a later call starts afresh.
    auto lock = std::make_unique<QLockFile>(folder->filePath(lockName()));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    m_folder = std::move(folder);
    m_lock = std::move(lock);
    return true;
}

QString CapturedPhotos::newFile(const QString& suffix)
{
    if (!ready())
        return {};
    // Only a path is returned; the caller creates the file. The suffix comes without its dot.
    return m_folder->filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + u'.' + suffix);
}

void CapturedPhotos::remove(const QString& path)
{
    if (!m_folder || path.isEmpty())
        return;
    // Cleaning resolves ".." before the parent folders are compared, so only direct children of
    // the folder match. Symbolic links are not resolved.
    const QFileInfo file(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (file.path() != QDir::cleanPath(QFileInfo(m_folder->path()).absoluteFilePath())
        || file.fileName() == lockName())
        return;
    QFile::remove(file.filePath());
}

void CapturedPhotos::clear()
{
    if (!m_folder)
        return;
    const QDir folder(m_folder->path());
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        // Without its lock file the folder of this live run would look like a leftover to the next
        // start.
        if (name != lockName())
            QFile::remove(folder.filePath(name));
    }
}

QString CapturedPhotos::folder() const
{
    return m_folder ? m_folder->path() : QString();
}

} // namespace zqv
