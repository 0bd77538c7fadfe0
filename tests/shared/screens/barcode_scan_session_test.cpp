/*
 * Checks that a scan session hands over a single code, holds the screen in portrait until it ends,
 * and permits the camera only after consent. Pictures of barcodes enter as video frames through a
 * sink or directly through submitImage(); the session's scanner decodes them, and an accepted code
 * comes out as the scanned signal. Decoding finishes later, so the tests wait for signals and then
 * count them. The orientation lock and the camera permission are installed globally, so they are
 * reset around each test.
 */
#include "core/services/camera_permission.h"
#include "core/services/orientation_lock.h"
#include "shared/screens/barcode_scan_session.h"
#include "support/barcode_images.h"
#include "support/recording_orientation_lock.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>
#include <QVideoSink>

using namespace zqv;
using namespace zqv::test;

namespace {

using zqv::test::RecordingOrientationLock;

// A permission prompt that the test answers.
struct PendingCameraPermission final : CameraPermission {
    // Holds the session's callback until the test calls it, even after that session has been
    // destroyed. A new request replaces it.
    std::function<void(bool)> answer;
    void request(std::function<void(bool)> done) override { answer = std::move(done); }
};

} // namespace

class BarcodeScanSessionTest : public QObject {
    Q_OBJECT

    RecordingOrientationLock m_lock;

private Q_SLOTS:
    void init()
    {
        // One recorder serves all tests, so the calls of the test before are dropped first.
        m_lock.calls.clear();
        OrientationLock::install(&m_lock);
    }
    void cleanup()
    {
        OrientationLock::install(nullptr);
        // A test may have installed a local object that no longer exists by now; the global
        // pointer must not keep it.
        CameraPermission::install(nullptr);
    }

    void onlyTheFirstCodeIsHandedOver()
    {
        QVideoSink sink;
        BarcodeScanSession session;
        session.start();
        session.setVideoSink(&sink);
        QSignalSpy scanned(&session, &BarcodeScanSession::scanned);
        QSignalSpy decoded(&session.scanner(), &BarcodeFrameScanner::frameDecoded);

        // Two different codes in quick succession, then the first again.
        for (const char* text : { "5901234123457", "4006381333931", "5901234123457" }) {
            // Each frame is waited for before the next is sent, so all three are really decoded
            // and the later ones are not simply skipped.
            sink.setVideoFrame(
                videoFrame(barcodeImage(BarcodeKind::ean13, QString::fromLatin1(text)),
                    QVideoFrameFormat::Format_NV12));
            QVERIFY(decoded.wait(10000));
        }
        // Delivers signals that are still queued, so that a second hand-over would be counted.
        QCoreApplication::processEvents();
        QCOMPARE(scanned.size(), 1);
        QCOMPARE(scanned.first().first().toString(), QStringLiteral("5901234123457"));
    }

    void portraitFromStartToEveryExit_data()
    {
        QTest::addColumn<bool>("withCode");
        QTest::addColumn<bool>("finishedExplicitly");
        QTest::newRow("back button") << false << true;
        QTest::newRow("page destroyed") << false << false;
        QTest::newRow("after a code") << true << true;
    }
    void portraitFromStartToEveryExit()
    {
        QFETCH(bool, withCode);
        QFETCH(bool, finishedExplicitly);
        // A pointer, because the spy needs the session to be created but is deleted only after the
        // session's block has ended.
        QSignalSpy* scanned = nullptr;
        {
            BarcodeScanSession session;
            // The QML engine makes these two calls around setting an element's properties;
            // portrait must be locked once they are done.
            session.classBegin();
            session.componentComplete();
            QCOMPARE(m_lock.calls,
                (QList<QList<DeviceOrientation>> { OrientationLock::portraitOnly() }));
            // No permission object is installed in this test, and the camera is permitted at once.
            QVERIFY(session.cameraPermitted());
            scanned = new QSignalSpy(&session, &BarcodeScanSession::scanned);
            if (withCode) {
                QVERIFY(session.submitImage(barcodeImage(BarcodeKind::qr, "code")));
                QVERIFY(scanned->wait(10000));
            }
            if (finishedExplicitly) {
                session.finish();
                QVERIFY(session.isClosed());
                QVERIFY(!session.cameraPermitted());
            }
            QCOMPARE(scanned->size(), withCode ? 1 : 0);
        }
        delete scanned;
        // Exactly one lock and one release. In the rows that call finish(), the destructor runs
        // afterwards and must not release a second time.
        const QList<QList<DeviceOrientation>> expected { OrientationLock::portraitOnly(),
            OrientationLock::all() };
        QCOMPARE(m_lock.calls, expected);
    }

    void noCodeIsTakenAfterTheSessionEnded()
    {
        BarcodeScanSession session;
        session.start();
        QSignalSpy scanned(&session, &BarcodeScanSession::scanned);
        QVERIFY(session.submitImage(barcodeImage(BarcodeKind::code128, "late")));
        // Back pressed while the frame is still being decoded.
        session.finish();
        // The spy is created before the event loop runs again. The frame is still decoded to its
        // end, but its code must not be handed over.
        QSignalSpy decoded(&session.scanner(), &BarcodeFrameScanner::frameDecoded);
        QVERIFY(decoded.wait(10000));
        QCoreApplication::processEvents();
        QCOMPARE(scanned.size(), 0);
        QVERIFY(!session.submitImage(barcodeImage(BarcodeKind::code128, "later")));
    }

    void cameraWaitsForThePermission()
    {
        PendingCameraPermission permission;
        CameraPermission::install(&permission);
        {
            BarcodeScanSession session;
            session.start();
            QVERIFY(!session.cameraPermitted());
            QSignalSpy changed(&session, &BarcodeScanSession::cameraPermittedChanged);
            permission.answer(false);
            QVERIFY(!session.cameraPermitted());
            // The camera was not permitted before the answer either, so a refusal changes nothing
            // and sends no signal.
            QCOMPARE(changed.size(), 0);
        }
        {
            BarcodeScanSession session;
            session.start();
            permission.answer(true);
            QVERIFY(session.cameraPermitted());
        }
        // An answer that comes after the screen has gone is dropped.
        auto session = std::make_unique<BarcodeScanSession>();
        session->start();
        session.reset();
        // The stored callback outlives its session here; calling it must not reach the destroyed
        // object.
        permission.answer(true);
    }
};

ZQV_GUILESS_TEST_MAIN(BarcodeScanSessionTest)
#include "barcode_scan_session_test.moc"
