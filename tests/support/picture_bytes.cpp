/*
 * Fills an image with one colour and encodes it as PNG into memory, without touching the disk.
 */
#include "support/picture_bytes.h"

#include <QBuffer>
#include <QImage>

namespace zqv::test {

QByteArray pngBytes(QSize size, QColor color)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

} // namespace zqv::test
