/*
 * Draws barcodes in memory, turns them into still images or video frames and checks what is read
 * back, without a camera. Two cases call decodeBarcodes directly and have the result at once. The
 * other three drive a BarcodeFrameScanner, which takes one picture at a time, decodes it in the
 * background and reports through signals. They therefore submit a picture, wait on a signal spy
 * and only then expect the scanner to take another.
 */
#include "core/services/scanning/barcode_decoder.h"
#include "core/services/scanning/barcode_frame_scanner.h"
#include "support/barcode_images.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>
#include <QVideoSink>

using namespace zqv;
using namespace zqv::test;
using PF = QVideoFrameFormat::PixelFormat;

// Lets the kind be stored in a QVariant and so serve as a column of test data. The macro has to
// stand outside any namespace, hence the full name.
Q_DECLARE_METATYPE(zqv::test::BarcodeKind)

class BarcodeDecoderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodesGeneratedCodesInEveryFrameLayout_data();
    void decodesGeneratedCodesInEveryFrameLayout();
    void framesWithoutCodeGiveNothing();
    void scannerDecodesFramesFromTheSinkOffTheUiThread();
    void scannerDropsFramesWhileDecoding();
    void scannerReportsAHeldCodeOnceAndANewCodeAgain();
};

void BarcodeDecoderTest::decodesGeneratedCodesInEveryFrameLayout_data()
{
    QTest::addColumn<BarcodeKind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("layout"); // -1: a still image, else a frame pixel format

    // The text is what gets drawn, expected is what the reader must return. They differ for the
    // two product codes: the weighted digits of 590123412345 add up to 83, so the check digit 7
    // fills up to 90 and the result ends in 7.
    struct Code {
        const char* name;
        BarcodeKind kind;
        const char* text;
        const char* expected;
        const char* format;
    };
    // EAN-13 and UPC-A are written without their check digit; the reader gives it back.
    const Code codes[] = {
        { "EAN-13", BarcodeKind::ean13, "590123412345", "5901234123457", "EAN-13" },
        { "UPC-A", BarcodeKind::upcA, "03600029145", "036000291452", "UPC-A" },
        { "Code 128", BarcodeKind::code128, "ZQV-128/ab c", "ZQV-128/ab c", "Code128" },
        { "QR", BarcodeKind::qr, "https://example.org/p?id=42&ß", "https://example.org/p?id=42&ß",
            "QRCode" },
    };
    // Covers four orders of colour bytes, brightness alone, and YUV both in separate planes and
    // interleaved. The value is an int rather than the enum so that -1 can stand for "no frame".
    const std::pair<const char*, int> layouts[] = {
        { "image", -1 },
        { "ARGB8888", PF::Format_ARGB8888 },
        { "BGRA8888", PF::Format_BGRA8888 },
        { "XBGR8888", PF::Format_XBGR8888 },
        { "RGBX8888", PF::Format_RGBX8888 },
        { "Y8", PF::Format_Y8 },
        { "NV12", PF::Format_NV12 },
        { "YUV420P", PF::Format_YUV420P },
        { "YUYV", PF::Format_YUYV },
        { "UYVY", PF::Format_UYVY },
    };
    // Every code is paired with every layout: 4 times 10 gives 40 rows, named like "QR NV12".
    for (const Code& code : codes)
        for (const auto& [layoutName, layout] : layouts)
            QTest::addRow("%s %s", code.name, layoutName)
                << code.kind << QString::fromUtf8(code.text) << QString::fromUtf8(code.expected)
                << QString::fromLatin1(code.format) << layout;
}

void BarcodeDecoderTest::decodesGeneratedCodesInEveryFrameLayout()
{
    QFETCH(BarcodeKind, kind);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(QString, format);
    QFETCH(int, layout);

    // Magenta bars on white: the contrast is in the green channel alone, so a frame read
    // with its bytes in the wrong order shows no code.
    QImage image = barcodeImage(kind, text).convertToFormat(QImage::Format_RGB32);
    // RGB32 has four bytes per pixel, so a line can be walked as QRgb values. Dark pixels become
    // (255, 0, 255). With the usual brightness weights that is about 105 against 255 for white, so
    // the bars still show in the layouts that carry brightness.
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qGreen(line[x]) < 128)
                line[x] = qRgb(255, 0, 255);
    }
    QList<BarcodeDetection> found;
    if (layout < 0) {
        found = decodeBarcodes(image);
    } else {
        const QVideoFrame frame = videoFrame(image, PF(layout));
        QVERIFY(frame.isValid());
        found = decodeBarcodes(frame);
    }
    // Also guards the lines below: a failed comparison returns here, before first() is called on
    // an empty list.
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().rawValue, std::optional<QString>(expected));
    QCOMPARE(found.first().format, format);
}

void BarcodeDecoderTest::framesWithoutCodeGiveNothing()
{
    QImage blank(320, 240, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QVERIFY(decodeBarcodes(blank).isEmpty());
    QVERIFY(decodeBarcodes(videoFrame(blank, PF::Format_NV12)).isEmpty());
    // A null image and a default-made frame give an empty list, just like a picture with no code
    // in it; a caller cannot tell the two apart by the result.
    QVERIFY(decodeBarcodes(QImage()).isEmpty());
    QVERIFY(decodeBarcodes(QVideoFrame()).isEmpty());
    // A tiny frame is read without harm.
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(Qt::black);
    QVERIFY(decodeBarcodes(dot).isEmpty());
}

void BarcodeDecoderTest::scannerDecodesFramesFromTheSinkOffTheUiThread()
{
    // Declared before the scanner, so the scanner is destroyed first and its sink is still there
    // at that moment.
    QVideoSink sink;
    BarcodeFrameScanner scanner;
    scanner.setVideoSink(&sink);
    QSignalSpy detected(&scanner, &BarcodeFrameScanner::detected);

    // Setting a frame makes the sink announce it, and the scanner takes it within this call. That
    // is why isBusy can be checked right after, with no waiting.
    sink.setVideoFrame(
        videoFrame(barcodeImage(BarcodeKind::ean13, "400638133393"), PF::Format_NV12));
    // The decode runs on the pool: nothing is reported before the event loop runs.
    QVERIFY(scanner.isBusy());
    QCOMPARE(detected.size(), 0);
    QVERIFY(detected.wait(10000));
    // Twelve digits were drawn and thirteen come back: their weighted sum is 89, so the check
    // digit is 1.
    QCOMPARE(detected.first().first().toString(), QStringLiteral("4006381333931"));

    // Once let go, the sink's frames are no longer read.
    scanner.setVideoSink(nullptr);
    sink.setVideoFrame(videoFrame(barcodeImage(BarcodeKind::qr, "later"), PF::Format_NV12));
    // A frame that was taken would show as busy at once, as it did above, so there is no need to
    // wait for a signal that should not come.
    QVERIFY(!scanner.isBusy());
}

void BarcodeDecoderTest::scannerDropsFramesWhileDecoding()
{
    BarcodeFrameScanner scanner;
    QSignalSpy detected(&scanner, &BarcodeFrameScanner::detected);
    QSignalSpy decoded(&scanner, &BarcodeFrameScanner::frameDecoded);

    QVERIFY(scanner.submitImage(barcodeImage(BarcodeKind::code128, "first")));
    // The event loop has not run since the first picture was handed over, so its result cannot
    // have been delivered and the scanner still counts as busy. Refused pictures are counted, not
    // queued.
    QVERIFY(!scanner.submitImage(barcodeImage(BarcodeKind::code128, "second")));
    QVERIFY(!scanner.submitFrame(
        videoFrame(barcodeImage(BarcodeKind::code128, "third"), PF::Format_BGRA8888)));
    QCOMPARE(scanner.droppedFrames(), 2);
    // Waits for frameDecoded, which comes for each decoded picture, with or without a code in it.
    QVERIFY(decoded.wait(10000));
    QCOMPARE(decoded.size(), 1);
    QCOMPARE(detected.size(), 1);
    QCOMPARE(detected.first().first().toString(), QStringLiteral("first"));

    // Free again once the decode is done.
    QVERIFY(!scanner.isBusy());
    // The same text that was refused before is accepted now, so a dropped picture leaves nothing
    // behind. The spy still holds "first", hence last() below.
    QVERIFY(scanner.submitImage(barcodeImage(BarcodeKind::code128, "second")));
    QVERIFY(detected.wait(10000));
    QCOMPARE(detected.last().first().toString(), QStringLiteral("second"));

    // Invalid input is refused without taking the decoder.
    QVERIFY(!scanner.submitImage(QImage()));
    QVERIFY(!scanner.submitFrame(QVideoFrame()));
    QVERIFY(!scanner.isBusy());
}

void BarcodeDecoderTest::scannerReportsAHeldCodeOnceAndANewCodeAgain()
{
    BarcodeFrameScanner scanner;
    QSignalSpy detected(&scanner, &BarcodeFrameScanner::detected);
    QSignalSpy decoded(&scanner, &BarcodeFrameScanner::frameDecoded);
    const QImage a = barcodeImage(BarcodeKind::qr, "A-1");
    const QImage b = barcodeImage(BarcodeKind::qr, "B-2");
    const QImage blank = [] {
        QImage i(200, 200, QImage::Format_RGB32);
        i.fill(Qt::white);
        return i;
    }();

    // The same code held in front of the camera, with a frame that misses it in between,
    // then another code, then the first again.
    const QImage sequence[] = { a, a, blank, a, b, b, a };
    // Each decode is awaited before the next submit; otherwise pictures would be dropped and the
    // sequence would not be the one listed.
    for (const QImage& image : sequence) {
        QVERIFY(scanner.submitImage(image));
        QVERIFY(decoded.wait(10000));
    }
    QStringList codes;
    for (const auto& args : detected)
        codes << args.first().toString();
    // Seven pictures give three reports. The first A-1 is reported; the second, the blank and the
    // third A-1 add nothing; B-2 is reported once; then A-1 counts as new. So only the last
    // reported code is remembered, and a frame without a code does not clear it.
    QCOMPARE(codes, (QStringList { "A-1", "B-2", "A-1" }));
}

ZQV_GUILESS_TEST_MAIN(BarcodeDecoderTest)
#include "barcode_decoder_test.moc"
