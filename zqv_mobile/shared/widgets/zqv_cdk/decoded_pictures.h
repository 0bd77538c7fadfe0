#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QUrl>

class QQmlEngine;

namespace zqv {

/// `bytes` decoded as a picture that fits in `bound` (device pixels; its aspect ratio kept,
/// never enlarged, at least one pixel each way): a large picture is read at the size it is
/// shown, not at its own; an invalid bound (none given) reads it at its own size. A null
/// image when the bytes are no picture this machine decodes.
QImage decodePicture(const QByteArray& bytes, QSize bound);

/// All that a log may say of bytes that did not decode: their size and the kind their
/// content shows ("91234 bytes, image/webp"), none of the bytes themselves.
QString pictureSummary(const QByteArray& bytes);

/// The pictures decoded in C++ that QML shows, held in memory under addresses of the image
/// provider "zqvpictures" that say nothing of the picture ("image://zqvpictures/17").
class DecodedPictures {
public:
    /// Holds `image` and gives its address; `engine`, when given, gets the provider first.
    static QUrl publish(const QImage& image, QQmlEngine* engine);
    /// Lets go of the picture at `address`; any other address is left alone.
    static void withdraw(const QUrl& address);
    /// The picture at `address`; null when none is held there.
    static QImage find(const QUrl& address);
};

} // namespace zqv
