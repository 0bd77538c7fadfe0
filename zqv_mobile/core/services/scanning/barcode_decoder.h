#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QVideoFrame>

#include <optional>

namespace zqv {

/// One barcode found in a camera frame. `rawValue` is empty when the symbol was located but
/// carries no text the reader could give.
struct BarcodeDetection {
    std::optional<QString> rawValue;
    QString format;
    bool operator==(const BarcodeDetection&) const = default;
};

/// Decodes every barcode (all formats the reader knows) in a still image. Any image, null or
/// of any format, is accepted; nothing found gives an empty list.
QList<BarcodeDetection> decodeBarcodes(const QImage& image);

/// Decodes a camera frame. YUV frames are read straight from their luminance plane and
/// 32-bit RGB frames in place; other formats go through `QVideoFrame::toImage`. This is the
/// function the camera path runs on its worker thread.
QList<BarcodeDetection> decodeBarcodes(QVideoFrame frame);

} // namespace zqv
