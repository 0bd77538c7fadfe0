#pragma once

#include "core/services/scanning/barcode_decoder.h"

#include <QFutureWatcher>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QVideoFrame>
#include <QVideoSink>

namespace zqv {

/// The camera scanning facility: takes frames from a video sink (or handed in directly),
/// decodes them on the thread pool one at a time and reports codes. A frame that arrives
/// while another is being decoded is dropped, so a slow decoder never builds a backlog. A
/// code is reported again only when it differs from the last one reported.
class BarcodeFrameScanner : public QObject {
    Q_OBJECT

public:
    explicit BarcodeFrameScanner(QObject* parent = nullptr);
    ~BarcodeFrameScanner() override;

    /// Follows the sink's frames; null stops following.
    void setVideoSink(QVideoSink* sink);
    QVideoSink* videoSink() const { return m_sink; }

    /// Starts decoding the frame unless one is in progress; false when it was dropped.
    bool submitFrame(const QVideoFrame& frame);
    bool submitImage(const QImage& image);

    bool isBusy() const { return m_busy; }
    /// Frames dropped because a decode was running.
    qint64 droppedFrames() const { return m_dropped; }

Q_SIGNALS:
    /// A code different from the last one reported.
    void detected(const QString& code);
    /// A symbol was found that carries no text.
    void unreadable();
    /// One frame has been decoded (whatever it held).
    void frameDecoded();

private:
    template <typename Input> bool submit(Input input);
    void onDecoded();

    QPointer<QVideoSink> m_sink;
    QMetaObject::Connection m_sinkConnection;
    QFutureWatcher<QList<BarcodeDetection>> m_watcher;
    bool m_busy = false;
    qint64 m_dropped = 0;
    std::optional<QString> m_lastReported;
};

} // namespace zqv
