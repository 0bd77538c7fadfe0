#pragma once

#include <QImage>
#include <QString>
#include <QVideoFrame>
#include <QVideoFrameFormat>

namespace zqv::test {

/// Barcode kinds the tests print.
enum class BarcodeKind { ean13, upcA, code128, qr };

/// A barcode of `kind` holding `text`, drawn by the barcode writer: black on white with a
/// quiet zone, `scale` pixels per module.
QImage barcodeImage(BarcodeKind kind, const QString& text, int scale = 3);

/// `image` as a camera frame in `format` (32-bit RGB orders, Y8, NV12, NV21, YUV420P, YUYV,
/// UYVY), the way a camera hands it over. Odd sizes are padded to even ones.
QVideoFrame videoFrame(const QImage& image, QVideoFrameFormat::PixelFormat format);

} // namespace zqv::test
