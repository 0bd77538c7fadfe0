/*
 * Keeps one process-wide photo capture and does the file work for photos taken or picked on the
 * screens. Each PhotoCaptures object adds itself to a shared list, through which the static
 * install() tells all of them of a change. New files come from CapturedPhotos, and discarding goes
 * back through it.
 */
#include "features/drugs/presentation/widgets/photo_capture.h"

#include "features/drugs/data/files/captured_photos.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QStandardPaths>
#include <QUrl>

namespace zqv {

namespace {

QPointer<PhotoCapture>& installedCapture()
{
    // The QPointer turns null by itself when the capture is destroyed, but installedChanged is not
    // emitted then.
    static QPointer<PhotoCapture> capture;
    return capture;
}

QList<PhotoCaptures*>& liveFaces()
{
    static QList<PhotoCaptures*> faces;
    return faces;
}

QString localPathOf(const QString& file)
{
    return file.startsWith(u"file:") ? QUrl(file).toLocalFile() : file;
}

} // namespace

PhotoCaptures::PhotoCaptures(QObject* parent)
    : QObject(parent)
{
    liveFaces().append(this);
}

PhotoCaptures::~PhotoCaptures()
{
    // The list holds bare pointers, so a face must leave it before install() next walks it.
    liveFaces().removeOne(this);
}

PhotoCapture* PhotoCaptures::installed() const
{
    return installedCapture();
}

void PhotoCaptures::install(PhotoCapture* capture)
{
    installedCapture() = capture;
    for (PhotoCaptures* face : liveFaces())
        Q_EMIT face->installedChanged();
}

QString PhotoCaptures::newPictureFile() const
{
    return CapturedPhotos::shared().newFile(QStringLiteral("jpg"));
}

void PhotoCaptures::discard(const QString& file) const
{
    CapturedPhotos::shared().remove(localPathOf(file));
}

QString PhotoCaptures::localPath(const QUrl& url) const
{
    // A URL that is not a local file comes back as its full text.
    return url.isLocalFile() ? url.toLocalFile() : url.toString();
}

QUrl PhotoCaptures::pictureFolder() const
{
    for (const QString& folder :
        QStandardPaths::standardLocations(QStandardPaths::PicturesLocation))
        if (QFileInfo(folder).isDir())
            return QUrl::fromLocalFile(folder);
    return QUrl::fromLocalFile(QDir::homePath());
}

QString PhotoCaptures::cropToFile(const QString& file, const QRectF& area) const
{
    QImageReader reader(localPathOf(file));
    // Applies the orientation stored in the picture before cropping, so the fractions in area
    // refer to the upright image.
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull())
        return {};
    const QRectF whole(0, 0, 1, 1);
    // An area without positive width and height means the whole picture; one reaching past the
    // edges is cut to them.
    const QRectF part = area.isValid() ? area.intersected(whole) : whole;
    // Rounds outwards to whole pixels: x 0.5 and width 0.5 of 101 pixels span 50.5 to 101, giving
    // 51 pixels from 50.
    const QRect pixels = QRectF(part.x() * picture.width(), part.y() * picture.height(),
        part.width() * picture.width(), part.height() * picture.height())
                             .toAlignedRect()
                             .intersected(picture.rect());
    // An area wholly outside the picture ends here, before a file is made.
    if (pixels.isEmpty())
        return {};
    const QString out = CapturedPhotos::shared().newFile(QStringLiteral("png"));
    return !out.isEmpty() && picture.copy(pixels).save(out, "PNG") ? out : QString();
}

} // namespace zqv

#include "moc_photo_capture.cpp"
