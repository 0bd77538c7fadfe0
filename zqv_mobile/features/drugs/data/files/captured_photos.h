#pragma once

#include <QString>
#include <memory>

class QLockFile;
class QTemporaryDir;

namespace zqv {

/// The files of a patient's new product photos: the camera's pictures and the cropper's
/// output, in a folder of this run under the temporary directory, readable by the user alone.
/// A file goes once its upload has ended (or it is dropped unsent), every file at the end of
/// a sign-in, and the folder at a clean exit. The folder holds a lock for as long as its run
/// lasts, so that a later start can tell the folders of runs that ended without cleaning up
/// (a crash, a kill) from those of runs still going, and remove the former.
class CapturedPhotos {
public:
    /// A store whose folder is made in `parent` at the first new file.
    explicit CapturedPhotos(QString parent);
    ~CapturedPhotos();
    CapturedPhotos(const CapturedPhotos&) = delete;
    CapturedPhotos& operator=(const CapturedPhotos&) = delete;

    /// The application's store, under the temporary directory.
    static CapturedPhotos& shared();

    /// Removes the folders in `parent` (the temporary directory by default) that runs of this
    /// application which have ended left behind.
    static void removeLeftovers(const QString& parent = {});

    /// A path for a new file with `suffix` ("jpg"); empty when the folder cannot be made.
    QString newFile(const QString& suffix);
    /// Removes `path` when it is a file of this store; any other file (a picture the user
    /// picked) is left alone.
    void remove(const QString& path);
    /// Removes every file of the store.
    void clear();

    /// The folder; empty until the first new file.
    QString folder() const;

private:
    bool ready();

    QString m_parent;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace zqv
