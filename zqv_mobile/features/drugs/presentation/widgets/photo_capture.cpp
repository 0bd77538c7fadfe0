#include "features/drugs/presentation/widgets/photo_capture.h"

#include <QImage>
#include <QImageReader>
#include <QUrl>
#include <QUuid>

namespace zqv {

namespace {

QPointer<PhotoCapture>& installedCapture()
{
    static QPointer<PhotoCapture> capture;
    return capture;
}

QList<PhotoCaptures*>& liveFaces()
{
    static QList<PhotoCaptures*> faces;
    return faces;
}

} // namespace

PhotoCaptures::PhotoCaptures(QObject* parent)
    : QObject(parent)
    , m_files(std::make_unique<QTemporaryDir>())
{
    liveFaces().append(this);
}

PhotoCaptures::~PhotoCaptures()
{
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
    return m_files->filePath(
        QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".jpg"));
}

QString PhotoCaptures::localPath(const QUrl& url) const
{
    return url.isLocalFile() ? url.toLocalFile() : url.toString();
}

QString PhotoCaptures::cropToFile(const QString& file, const QRectF& area) const
{
    const QString path = file.startsWith(u"file:") ? QUrl(file).toLocalFile() : file;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull() || !m_files->isValid())
        return {};
    const QRectF whole(0, 0, 1, 1);
    const QRectF part = area.isValid() ? area.intersected(whole) : whole;
    const QRect pixels = QRectF(part.x() * picture.width(), part.y() * picture.height(),
        part.width() * picture.width(), part.height() * picture.height())
                             .toAlignedRect()
                             .intersected(picture.rect());
    if (pixels.isEmpty())
        return {};
    const QString out = m_files->filePath(
        QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".png"));
    return picture.copy(pixels).save(out, "PNG") ? out : QString();
}

} // namespace zqv
