/*
 * Turns still images and camera frames into lists of detections by handing ZXing a view of the
 * pixels. Both overloads end in read(), which holds the reader settings. A video frame is mapped
 * and tried in place through readMapped(); when that gives nullopt, or the mapping fails, the
 * frame becomes a QImage and takes the still-image path. The views own no pixels, so the mapping
 * or the converted image must stay alive until read() returns.
 */
#include "core/services/scanning/barcode_decoder.h"

// Gives ZXing::Result::text() its UTF-8 form.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

namespace zqv {

namespace {

QList<BarcodeDetection> read(const ZXing::ImageView& view)
{
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setTryRotate(true);

    QList<BarcodeDetection> detections;
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
        if (!result.isValid())
            continue;
        BarcodeDetection detection;
        const std::string text = result.text();
        // An empty text leaves rawValue unset instead of storing an empty string; the frame
        // scanner tests for the unset value and emits unreadable() for it.
        if (!text.empty())
            detection.rawValue = QString::fromStdString(text);
        detection.format = QString::fromLatin1(ZXing::ToString(result.format()));
        detections.append(std::move(detection));
    }
    return detections;
}

// Byte order of the 32-bit formats as ZXing names them.
std::optional<ZXing::ImageFormat> rgbLayout(QVideoFrameFormat::PixelFormat format)
{
    using F = QVideoFrameFormat;
    switch (format) {
    case F::Format_ARGB8888:
    case F::Format_ARGB8888_Premultiplied:
    case F::Format_XRGB8888:
        return ZXing::ImageFormat::XRGB;
    case F::Format_BGRA8888:
    case F::Format_BGRA8888_Premultiplied:
    case F::Format_BGRX8888:
        return ZXing::ImageFormat::BGRX;
    case F::Format_ABGR8888:
    case F::Format_XBGR8888:
        return ZXing::ImageFormat::XBGR;
    case F::Format_RGBA8888:
    case F::Format_RGBX8888:
        return ZXing::ImageFormat::RGBX;
    default:
        return std::nullopt;
    }
}

bool hasLumaPlane(QVideoFrameFormat::PixelFormat format)
{
    using F = QVideoFrameFormat;
    switch (format) {
    case F::Format_Y8:
    case F::Format_YUV420P:
    case F::Format_YUV422P:
    case F::Format_YV12:
    case F::Format_NV12:
    case F::Format_NV21:
    case F::Format_IMC1:
    case F::Format_IMC2:
    case F::Format_IMC3:
    case F::Format_IMC4:
        return true;
    default:
        return false;
    }
}

// Reads a mapped frame in place; none when the layout is not one read directly or the
// mapping is smaller than the frame claims.
std::optional<QList<BarcodeDetection>> readMapped(const QVideoFrame& frame)
{
    const auto format = frame.pixelFormat();
    const int width = frame.width();
    const int height = frame.height();
    const int stride = frame.bytesPerLine(0);
    const uchar* bits = frame.bits(0);
    if (!bits || width <= 0 || height <= 0 || stride <= 0)
        return std::nullopt;

    int pixelBytes = 0;
    int offset = 0;
    ZXing::ImageFormat layout = ZXing::ImageFormat::Lum;
    if (hasLumaPlane(format)) {
        pixelBytes = 1;
    } else if (format == QVideoFrameFormat::Format_YUYV) {
        pixelBytes = 2;
    } else if (format == QVideoFrameFormat::Format_UYVY) {
        pixelBytes = 2;
        // UYVY stores a chroma byte first, so luminance starts at byte 1; with a step of 2 the
        // reader sees bytes 1, 3, 5.
        offset = 1;
    } else if (auto rgb = rgbLayout(format)) {
        pixelBytes = 4;
        layout = *rgb;
    } else {
        return std::nullopt;
    }
    // Rows before the last take a full stride, the last only its pixels: a 640x480 Y8 frame with
    // stride 704 needs 704 * 479 + 640 = 337856 bytes. The 64-bit sums keep large sizes from
    // overflowing int.
    if (qint64(stride) < qint64(width) * pixelBytes
        || qint64(frame.mappedBytes(0))
            < qint64(stride) * (height - 1) + qint64(width) * pixelBytes)
        return std::nullopt;

    if (layout == ZXing::ImageFormat::Lum)
        return read(ZXing::ImageView(bits + offset, width, height, layout, stride, pixelBytes));
    return read(ZXing::ImageView(bits, width, height, layout, stride));
}

} // namespace

QList<BarcodeDetection> decodeBarcodes(const QImage& image)
{
    if (image.isNull())
        return {};
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    // Grayscale8 rows are padded to a multiple of 4 bytes, so the stride goes along: width 470
    // gives 472.
    return read(ZXing::ImageView(gray.constBits(), gray.width(), gray.height(),
        ZXing::ImageFormat::Lum, int(gray.bytesPerLine())));
}

QList<BarcodeDetection> decodeBarcodes(QVideoFrame frame)
{
    if (!frame.isValid())
        return {};
    if (frame.map(QVideoFrame::ReadOnly)) {
        auto direct = readMapped(frame);
        frame.unmap();
        // An empty list is still an answer and is returned; only nullopt falls through to
        // toImage().
        if (direct)
            return *direct;
    }
    return decodeBarcodes(frame.toImage());
}

} // namespace zqv
