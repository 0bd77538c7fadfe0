#pragma once

#include "core/services/scanning/barcode_frame_scanner.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace zqv {

/// The life of one scan screen: it locks the orientation to portrait and asks for the
/// camera when it starts, follows the preview's frames, hands the first code read to the
/// screen exactly once (`scanned`) and, on every way out, allows all orientations again and
/// stops taking codes. Codes read after the first one are ignored.
class BarcodeScanSession : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(
        QVideoSink* videoSink READ videoSink WRITE setVideoSink NOTIFY videoSinkChanged FINAL)
    Q_PROPERTY(bool cameraPermitted READ cameraPermitted NOTIFY cameraPermittedChanged FINAL)
    Q_PROPERTY(bool closed READ isClosed NOTIFY closedChanged FINAL)

public:
    explicit BarcodeScanSession(QObject* parent = nullptr);
    ~BarcodeScanSession() override;

    QVideoSink* videoSink() const { return m_scanner.videoSink(); }
    void setVideoSink(QVideoSink* sink);
    bool cameraPermitted() const { return m_cameraPermitted; }
    bool isClosed() const { return m_closed; }

    /// Locks the orientation and asks for the camera; runs once (QML calls it on completion).
    Q_INVOKABLE void start();
    /// Ends the session: no code is taken any more, the sink is let go and all orientations
    /// are allowed again. Safe to call more than once; the destructor calls it too.
    Q_INVOKABLE void finish();

    /// Scans a still image (a file or resource URL) through the same path as camera frames;
    /// false when it cannot be read or a frame is being decoded.
    Q_INVOKABLE bool submitImageSource(const QUrl& source);
    bool submitFrame(const QVideoFrame& frame) { return !m_closed && m_scanner.submitFrame(frame); }
    bool submitImage(const QImage& image) { return !m_closed && m_scanner.submitImage(image); }

    const BarcodeFrameScanner& scanner() const { return m_scanner; }

    void classBegin() override { }
    void componentComplete() override { start(); }

Q_SIGNALS:
    /// The first code read; emitted at most once per session, from the event loop.
    void scanned(const QString& code);
    void videoSinkChanged();
    void cameraPermittedChanged();
    void closedChanged();

private:
    void onDetected(const QString& code);

    BarcodeFrameScanner m_scanner;
    bool m_started = false;
    bool m_closed = false;
    bool m_taken = false;
    bool m_cameraPermitted = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace zqv
