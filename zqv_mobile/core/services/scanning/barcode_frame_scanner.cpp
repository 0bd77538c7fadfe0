#include "core/services/scanning/barcode_frame_scanner.h"

#include <QtConcurrent/QtConcurrentRun>

namespace zqv {

BarcodeFrameScanner::BarcodeFrameScanner(QObject* parent)
    : QObject(parent)
{
    connect(&m_watcher, &QFutureWatcherBase::finished, this, &BarcodeFrameScanner::onDecoded);
}

// A decode still running keeps its own copy of the frame; its result is simply not
// delivered once the watcher is gone.
BarcodeFrameScanner::~BarcodeFrameScanner() = default;

void BarcodeFrameScanner::setVideoSink(QVideoSink* sink)
{
    if (sink == m_sink)
        return;
    disconnect(m_sinkConnection);
    m_sink = sink;
    if (sink) {
        // The sink may publish from the camera's thread; the connection queues to ours.
        m_sinkConnection = connect(sink, &QVideoSink::videoFrameChanged, this,
            [this](const QVideoFrame& frame) { submitFrame(frame); });
    }
}

template <typename Input> bool BarcodeFrameScanner::submit(Input input)
{
    if (m_busy) {
        ++m_dropped;
        return false;
    }
    m_busy = true;
    m_watcher.setFuture(QtConcurrent::run(
        [](Input in) -> QList<BarcodeDetection> {
            try {
                return decodeBarcodes(std::move(in));
            } catch (const std::exception&) {
                // A frame the reader chokes on is just a frame without a code.
                return {};
            }
        },
        std::move(input)));
    return true;
}

bool BarcodeFrameScanner::submitFrame(const QVideoFrame& frame)
{
    if (!frame.isValid())
        return false;
    return submit(frame);
}

bool BarcodeFrameScanner::submitImage(const QImage& image)
{
    if (image.isNull())
        return false;
    return submit(image);
}

void BarcodeFrameScanner::onDecoded()
{
    m_busy = false;
    const QList<BarcodeDetection> detections = m_watcher.future().result();
    for (const BarcodeDetection& detection : detections) {
        if (!detection.rawValue) {
            qDebug("Failed to scan Barcode");
            Q_EMIT unreadable();
            continue;
        }
        const QString code = *detection.rawValue;
        if (m_lastReported == code)
            continue;
        m_lastReported = code;
        Q_EMIT detected(code);
    }
    Q_EMIT frameDecoded();
}

} // namespace zqv

#include "moc_barcode_frame_scanner.cpp"
