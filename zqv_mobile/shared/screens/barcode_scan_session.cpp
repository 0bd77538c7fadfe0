/*
 * Runs one barcode scan from start to close, around a frame scanner that does the decoding.
 * Starting locks the orientation and asks for the camera; a code from the scanner then comes back
 * through onDetected() and is passed on from the event loop. Closing is final: the closed flag is
 * checked on every entry point, so late answers, frames and codes have no effect.
 */
#include "shared/screens/barcode_scan_session.h"

#include "core/services/camera_permission.h"
#include "core/services/orientation_lock.h"

#include <QImageReader>
#include <QPointer>

namespace zqv {

BarcodeScanSession::BarcodeScanSession(QObject* parent)
    : QObject(parent)
{
    connect(&m_scanner, &BarcodeFrameScanner::detected, this, &BarcodeScanSession::onDetected);
}

BarcodeScanSession::~BarcodeScanSession()
{
    finish();
    *m_alive = false;
}

void BarcodeScanSession::setVideoSink(QVideoSink* sink)
{
    if (m_closed || sink == m_scanner.videoSink())
        return;
    m_scanner.setVideoSink(sink);
    Q_EMIT videoSinkChanged();
}

void BarcodeScanSession::start()
{
    if (m_started || m_closed)
        return;
    m_started = true;
    OrientationLock::current().setPreferredOrientations(OrientationLock::portraitOnly());
    // The answer may come later, after the session has gone.
    CameraPermission::current().request([this, alive = std::weak_ptr<bool>(m_alive)](bool granted) {
        // The weak pointer is tested first, since no member may be read once the session is gone.
        // A refusal equals the initial false and so emits nothing.
        if (alive.expired() || m_closed || granted == m_cameraPermitted)
            return;
        m_cameraPermitted = granted;
        Q_EMIT cameraPermittedChanged();
    });
}

void BarcodeScanSession::finish()
{
    if (m_closed)
        return;
    // Set before the sink is released, so a code that arrives during the steps below is already
    // ignored.
    m_closed = true;
    m_scanner.setVideoSink(nullptr);
    // A session that never started has not locked the orientation, so it leaves it alone.
    if (m_started)
        OrientationLock::current().setPreferredOrientations(OrientationLock::all());
    if (m_cameraPermitted) {
        m_cameraPermitted = false;
        Q_EMIT cameraPermittedChanged();
    }
    Q_EMIT closedChanged();
}

bool BarcodeScanSession::submitImageSource(const QUrl& source)
{
    if (m_closed)
        return false;
    // QImageReader wants resource paths with a colon: "qrc:/img/a.png" becomes ":/img/a.png".
    const QString path = source.scheme() == u"qrc" ? u':' + source.path()
        : source.isLocalFile()                     ? source.toLocalFile()
                                                   : source.toString();
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return submitImage(reader.read());
}

void BarcodeScanSession::onDetected(const QString& code)
{
    qDebug().noquote() << "Barcode found! " + code;
    if (m_closed || m_taken)
        return;
    // Marked on receipt, not on delivery, so a second code read before the queued call runs is
    // dropped.
    m_taken = true;
    // Delivered from the event loop: the screen closes its page in reaction, which must not
    // happen inside the scanner's own signal.
    QMetaObject::invokeMethod(
        this,
        [this, code] {
            // The session may have been finished while the call was waiting in the queue.
            if (!m_closed)
                Q_EMIT scanned(code);
        },
        Qt::QueuedConnection);
}

} // namespace zqv

#include "moc_barcode_scan_session.cpp"
