#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace zqv {

/// Where a patient's new photo of a product comes from: the picker ("gallery") or the
/// camera ("camera"), then the cropper. A request ends in `captured` with the cropped
/// picture's file or in `cancelled`.
///
/// The product screens use the one installed (a test double) when there is one, else their
/// own pages: a file dialog, a camera page and the cropper page.
class PhotoCapture : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A photo capture is installed from C++")

public:
    using QObject::QObject;

    Q_INVOKABLE virtual void capture(const QString& source) = 0;

Q_SIGNALS:
    void captured(const QString& file);
    void cancelled();
};

/// The installed photo capture, and the files of the screens' own capture.
class PhotoCaptures : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(zqv::PhotoCapture* installed READ installed NOTIFY installedChanged FINAL)

public:
    explicit PhotoCaptures(QObject* parent = nullptr);
    ~PhotoCaptures() override;

    PhotoCapture* installed() const;
    /// Uses `capture` (not owned) from now on; null goes back to the screens' own.
    static void install(PhotoCapture* capture);

    /// A new file for a camera picture, among the captured photos (CapturedPhotos), so no
    /// patient photo stays behind on disk.
    Q_INVOKABLE QString newPictureFile() const;
    /// Writes the part `area` (in fractions of the picture's width and height) of the
    /// picture `file` (a path or a file: URL) to a new file among the captured photos;
    /// empty when the picture cannot be read or written.
    Q_INVOKABLE QString cropToFile(const QString& file, const QRectF& area) const;
    /// Removes `file` (a path or a file: URL) once it is of no more use, when it is a
    /// captured photo; a picture the user picked stays.
    Q_INVOKABLE void discard(const QString& file) const;
    /// A local path for a file: URL that a file dialog gives.
    Q_INVOKABLE QString localPath(const QUrl& url) const;
    /// Where the photo picker opens: the user's pictures folder, or the home folder where
    /// there is none.
    Q_INVOKABLE QUrl pictureFolder() const;

Q_SIGNALS:
    void installedChanged();
};

} // namespace zqv
