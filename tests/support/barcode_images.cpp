/*
 * Makes barcode pictures and camera-like video frames for tests without a camera. barcodeImage has
 * ZXing encode a text and paints the modules enlarged on a white page; videoFrame writes any
 * picture into a frame of the asked pixel format. The picture is first brought to even sides, then
 * its colours or its grey values are laid out as the format orders them. An unsupported format or
 * a frame that cannot be mapped gives an empty frame, so callers should check for one.
 */
#include "support/barcode_images.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <QPainter>
#include <cstring>

namespace zqv::test {

namespace {

ZXing::BarcodeFormat formatOf(BarcodeKind kind)
{
    switch (kind) {
    case BarcodeKind::ean13:
        return ZXing::BarcodeFormat::EAN13;
    case BarcodeKind::upcA:
        return ZXing::BarcodeFormat::UPCA;
    case BarcodeKind::code128:
        return ZXing::BarcodeFormat::Code128;
    case BarcodeKind::qr:
        return ZXing::BarcodeFormat::QRCode;
    }
    return ZXing::BarcodeFormat::None;
}

bool isLinear(BarcodeKind kind)
{
    // A new two-dimensional kind must be excluded here too, or only its first row would be drawn,
    // repeated down the picture.
    return kind != BarcodeKind::qr;
}

} // namespace

QImage barcodeImage(BarcodeKind kind, const QString& text, int scale)
{
    ZXing::MultiFormatWriter writer(formatOf(kind));
    // The quiet zone is counted in modules, so it grows with the scale.
    writer.setMargin(isLinear(kind) ? 10 : 4);
    // Size 0 asks for the natural size: one pixel per module.
    const ZXing::BitMatrix bits = writer.encode(text.toStdString(), 0, isLinear(kind) ? 1 : 0);
    const int width = bits.width();
    // A linear code is encoded as a single row, which the loop below repeats for 60 lines to give
    // the bars their height.
    const int height = isLinear(kind) ? 60 : bits.height();
    QImage modules(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y) {
        uchar* line = modules.scanLine(y);
        for (int x = 0; x < width; ++x)
            line[x] = bits.get(x, isLinear(kind) ? 0 : y) ? 0 : 255;
    }
    // A margin of white around it, as on a package.
    QImage page(width * scale + 40, height * scale + 40, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    // The painter does not smooth by default, so each module becomes a sharp block of scale by
    // scale pixels. At scale 3, 100 by 60 modules fill 300 by 180 pixels of a 340 by 220 page.
    painter.drawImage(QRect(20, 20, width * scale, height * scale), modules);
    return page;
}

QVideoFrame videoFrame(const QImage& source, QVideoFrameFormat::PixelFormat format)
{
    using F = QVideoFrameFormat;
    QImage image = source.convertToFormat(QImage::Format_RGB32);
    // Rounds up to even sides, 115 to 116 while 116 stays, because the 4:2:0 formats halve both
    // sides for colour and the packed ones share it between two pixels.
    const QSize size((image.width() + 1) & ~1, (image.height() + 1) & ~1);
    if (size != image.size()) {
        QImage padded(size, QImage::Format_RGB32);
        padded.fill(Qt::white);
        QPainter(&padded).drawImage(0, 0, image);
        image = padded;
    }
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);

    QVideoFrame frame(F(size, format));
    if (!frame.map(QVideoFrame::WriteOnly))
        return {};
    const int w = size.width();
    const int h = size.height();
    auto lumaPlane = [&](int plane) {
        // Rows are copied one by one because the frame's lines may be longer than the picture is
        // wide.
        for (int y = 0; y < h; ++y)
            std::memcpy(frame.bits(plane) + y * frame.bytesPerLine(plane), gray.constScanLine(y),
                size_t(w));
    };
    auto fillPlane = [&](int plane, int rows) {
        // 128 is neutral chroma, so the frame is grey. Both chroma parts being equal, NV12 and
        // NV21 need no different treatment.
        std::memset(frame.bits(plane), 128, size_t(frame.bytesPerLine(plane)) * size_t(rows));
    };
    // Byte positions of red, green, blue and the fourth byte in the 32-bit orders.
    auto rgb32 = [&](int r, int g, int b, int a) {
        for (int y = 0; y < h; ++y) {
            const QRgb* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            uchar* out = frame.bits(0) + y * frame.bytesPerLine(0);
            for (int x = 0; x < w; ++x) {
                // Reading through qRed and its siblings keeps the result independent of the
                // machine's byte order.
                out[4 * x + r] = uchar(qRed(in[x]));
                out[4 * x + g] = uchar(qGreen(in[x]));
                out[4 * x + b] = uchar(qBlue(in[x]));
                out[4 * x + a] = 255;
            }
        }
    };
    auto packed = [&](int lumaOffset) {
        for (int y = 0; y < h; ++y) {
            const uchar* in = gray.constScanLine(y);
            uchar* out = frame.bits(0) + y * frame.bytesPerLine(0);
            for (int x = 0; x < w; ++x) {
                // Pixel 3 puts its luma in byte 6 and chroma in byte 7 with offset 0; offset 1
                // swaps the two.
                out[2 * x + lumaOffset] = in[x];
                out[2 * x + 1 - lumaOffset] = 128;
            }
        }
    };

    switch (format) {
    case F::Format_ARGB8888:
    case F::Format_XRGB8888:
        rgb32(1, 2, 3, 0);
        break;
    case F::Format_BGRA8888:
    case F::Format_BGRX8888:
        rgb32(2, 1, 0, 3);
        break;
    case F::Format_ABGR8888:
    case F::Format_XBGR8888:
        rgb32(3, 2, 1, 0);
        break;
    case F::Format_RGBA8888:
    case F::Format_RGBX8888:
        rgb32(0, 1, 2, 3);
        break;
    case F::Format_Y8:
        lumaPlane(0);
        break;
    case F::Format_NV12:
    case F::Format_NV21:
        lumaPlane(0);
        fillPlane(1, h / 2);
        break;
    case F::Format_YUV420P:
        lumaPlane(0);
        fillPlane(1, h / 2);
        fillPlane(2, h / 2);
        break;
    case F::Format_YUYV:
        packed(0);
        break;
    case F::Format_UYVY:
        packed(1);
        break;
    default:
        frame.unmap();
        return {};
    }
    // The frame was mapped for writing only, so it must be released before a reader can map it.
    frame.unmap();
    return frame;
}

} // namespace zqv::test
