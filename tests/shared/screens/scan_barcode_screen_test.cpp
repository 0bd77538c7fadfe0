/*
 * Opens the barcode scanner from a button inside a window, feeds it a still picture instead of the
 * camera, and follows what the caller and the orientation lock receive. Two pictures made once for
 * the whole run steer the tests: one with a readable code, which makes the page deliver and close
 * by itself, and a blank one, which keeps it open until it is closed by hand. The recording lock
 * is emptied and installed before each test, so its list of calls shows one opening and closing at
 * a time.
 */
#include "core/services/orientation_lock.h"
#include "support/barcode_images.h"
#include "support/recording_orientation_lock.h"
#include "support/scene_capture.h"
#include "support/test_main.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

using zqv::test::RecordingOrientationLock;

// A caller of the scanner deep inside the window (as in a nested router's page), with the
// scanner reading `still` in place of the camera.
QByteArray callerScene(const QString& still)
{
    // The still is set on completion, before a tap can open the scanner. The handler appends to
    // `codes` rather than overwriting it, so a code delivered twice would show as two entries. The
    // file path goes in as a URL, which is what the quoted QML source expects.
    return QStringLiteral(R"(
import QtQuick
import Zqv

Item {
    property var codes: []
    Component.onCompleted: ZQVBarcodeScanner.stillSource = "%1"
    Item {
        x: 120; y: 200; width: 100; height: 60
        ZQVBarcodeScannerButton {
            objectName: "scanButton"
            onScanned: code => codes = codes.concat([code])
        }
    }
}
)")
        .arg(QUrl::fromLocalFile(still).toString())
        .toUtf8();
}

// Depth first through the visual children, `from` included, returning the first match or null. The
// tests start it at the window's content item, because the scanner page covers the whole window
// and need not be below the scene's root.
QQuickItem* findItem(QQuickItem* from, const QString& name)
{
    if (from->objectName() == name)
        return from;
    for (QQuickItem* child : from->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

// Clicks the middle of the item, turned into window coordinates. The item must not be null.
void tap(QQuickWindow& window, QQuickItem* item)
{
    QTest::mouseClick(&window, Qt::LeftButton, {},
        item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

} // namespace

class ScanBarcodeScreenTest : public QObject {
    Q_OBJECT

    RecordingOrientationLock m_lock;
    // Holds both pictures and removes them from disk when the test object goes.
    QTemporaryDir m_dir;
    QString m_code;
    QString m_blank;

private Q_SLOTS:
    // Runs once, before the first init(); the pictures are only read afterwards, so all the tests
    // can share them.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_code = m_dir.filePath("ean13.png");
        // Twelve digits go in and the thirteenth is the check digit: 17 + 3 * 22 = 83, and 7 more
        // make 90, so the scanner is expected to report 5901234123457.
        QVERIFY(barcodeImage(BarcodeKind::ean13, "590123412345", 4).save(m_code));
        m_blank = m_dir.filePath("blank.png");
        QImage blank(300, 300, QImage::Format_RGB32);
        blank.fill(Qt::lightGray);
        QVERIFY(blank.save(m_blank));
    }
    // The lock has to be in place before a scene opens the scanner, or the first call would be
    // missed. Clearing the list lets each test compare it from the start.
    void init()
    {
        m_lock.calls.clear();
        OrientationLock::install(&m_lock);
    }
    // Leaves no pointer to this object's lock installed between tests.
    void cleanup() { OrientationLock::install(nullptr); }

    void theCallerGetsTheFirstCodeOnceAndThePageCloses()
    {
        SceneCapture scene(callerScene(m_code), QSize(400, 800));
        QVERIFY2(scene.ok(), qPrintable(scene.errors()));
        tap(scene.window(), qobject_cast<QQuickItem*>(scene.find("scanButton")));

        QTRY_COMPARE_WITH_TIMEOUT(
            scene.root()->property("codes").toStringList(), QStringList { "5901234123457" }, 10000);
        // The page is gone; the code came once and the orientations are all allowed again.
        QTRY_VERIFY(!findItem(scene.window().contentItem(), "scanBarcodeScreen"));
        // Leaves time for a second delivery to arrive, which the size check would then catch.
        QTest::qWait(50);
        QCOMPARE(scene.root()->property("codes").toStringList().size(), 1);
        QCOMPARE(m_lock.calls,
            (QList<QList<DeviceOrientation>> {
                OrientationLock::portraitOnly(), OrientationLock::all() }));
    }

    void goingBackCallsNothingAndRestoresTheOrientations()
    {
        SceneCapture scene(callerScene(m_blank), QSize(400, 800));
        QVERIFY2(scene.ok(), qPrintable(scene.errors()));
        tap(scene.window(), qobject_cast<QQuickItem*>(scene.find("scanButton")));
        QQuickItem* screen = nullptr;
        // The search is repeated until the page turns up, and the assignment inside the condition
        // keeps the item for the checks that follow.
        QTRY_VERIFY((screen = findItem(scene.window().contentItem(), "scanBarcodeScreen")));

        // Over the whole window, not only over the caller's part of it.
        QCOMPARE(screen->mapToScene(QPointF(0, 0)), QPointF(0, 0));
        QCOMPARE(screen->size(), QSizeF(400, 800));
        QCOMPARE(
            m_lock.calls, (QList<QList<DeviceOrientation>> { OrientationLock::portraitOnly() }));

        // Searched from the page and not from the window, so that a button of the same name
        // elsewhere cannot be taken for it.
        QQuickItem* back = findItem(screen, "leadingButton");
        QVERIFY(back && back->isVisible());
        tap(scene.window(), back);
        QTRY_VERIFY(!findItem(scene.window().contentItem(), "scanBarcodeScreen"));
        QVERIFY(scene.root()->property("codes").toStringList().isEmpty());
        QCOMPARE(m_lock.calls,
            (QList<QList<DeviceOrientation>> {
                OrientationLock::portraitOnly(), OrientationLock::all() }));
    }

    void escapeClosesLikeBack()
    {
        SceneCapture scene(callerScene(m_blank), QSize(400, 800));
        QVERIFY2(scene.ok(), qPrintable(scene.errors()));
        tap(scene.window(), qobject_cast<QQuickItem*>(scene.find("scanButton")));
        QTRY_VERIFY(findItem(scene.window().contentItem(), "scanBarcodeScreen"));
        QTest::keyClick(&scene.window(), Qt::Key_Escape);
        QTRY_VERIFY(!findItem(scene.window().contentItem(), "scanBarcodeScreen"));
        QVERIFY(scene.root()->property("codes").toStringList().isEmpty());
        // One call for opening and one for closing; a close handled twice would make three.
        QCOMPARE(m_lock.calls.size(), 2);
        QCOMPARE(m_lock.calls.last(), OrientationLock::all());
    }

    // Nothing in QML holds the open page: a garbage collection leaves it open and whole, and
    // it still closes, once, when asked to.
    void theOpenPageOutlivesAGarbageCollection()
    {
        SceneCapture scene(callerScene(m_blank), QSize(400, 800));
        QVERIFY2(scene.ok(), qPrintable(scene.errors()));
        tap(scene.window(), qobject_cast<QQuickItem*>(scene.find("scanButton")));
        QTRY_VERIFY(findItem(scene.window().contentItem(), "scanBarcodeScreen"));
        scene.engine().collectGarbage();
        // An object given up by the collector may be deleted through a deferred delete, which is
        // sent here by hand so that a wrongly collected page would be gone before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(50);
        QQuickItem* screen = findItem(scene.window().contentItem(), "scanBarcodeScreen");
        QVERIFY(screen && screen->isVisible());
        // Still only the call made on opening: the collection has not set off a close.
        QCOMPARE(m_lock.calls.size(), 1);

        QTest::keyClick(&scene.window(), Qt::Key_Escape);
        QTRY_VERIFY(!findItem(scene.window().contentItem(), "scanBarcodeScreen"));
        // With the page closed, a second collection must not restore the orientations once more.
        scene.engine().collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_lock.calls.size(), 2);
    }

    void theCameraViewFeedsTheSessionUntilAStillReplacesIt()
    {
        SceneCapture scene("import Zqv\nScanBarcodeScreen {}", QSize(400, 800));
        QVERIFY2(scene.ok(), qPrintable(scene.errors()));
        auto* session = qvariant_cast<QObject*>(scene.root()->property("session"));
        QVERIFY(session);
        QVERIFY(session->property("videoSink").value<QObject*>());

        // Once a still is set, the session has to let go of the camera view's sink, so that frames
        // come from one source only.
        scene.root()->setProperty("stillSource", QUrl::fromLocalFile(m_code));
        QCOMPARE(session->property("videoSink").value<QObject*>(), nullptr);
    }

    void buttonIconSize_data()
    {
        // Text and not a bool, because the value is pasted into the QML source as a literal.
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<int>("size");
        QTest::newRow("desktop") << "true" << 25;
        QTest::newRow("phone") << "false" << 37;
    }
    void buttonIconSize()
    {
        QFETCH(QString, desktop);
        QFETCH(int, size);
        SceneCapture scene(
            QStringLiteral("import QtQuick\nimport Zqv\nItem { ZQVBarcodeScannerButton { "
                           "objectName: \"button\"; desktop: %1 } }")
                .arg(desktop)
                .toUtf8(),
            QSize(100, 100));
        QVERIFY2(scene.ok(), qPrintable(scene.errors()));
        QObject* button = scene.find("button");
        QVERIFY(button);
        QCOMPARE(button->property("iconSize").toInt(), size);
        auto* icon = qvariant_cast<QQuickItem*>(button->property("contentItem"));
        QVERIFY(icon);
        // The icon has to be drawn at the size the button announces, not merely have it as a
        // property.
        QCOMPARE(icon->width(), qreal(size));
        QVERIFY(icon->property("valid").toBool());
    }

    void screenShots_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("phone") << 400;
        QTest::newRow("desktop") << 1200;
    }
    void screenShots()
    {
        QFETCH(int, width);
        SceneCapture scene(QStringLiteral("import Zqv\nScanBarcodeScreen { stillSource: \"%1\" }")
                               .arg(QUrl::fromLocalFile(m_code).toString())
                               .toUtf8(),
            QSize(width, 800));
        QVERIFY2(scene.ok(), qPrintable(scene.errors()));
        // The preview has to exist as soon as the scene is loaded; only its status is waited for,
        // so that the shot is not taken before the still is there.
        QTRY_COMPARE(findItem(scene.root(), "stillPreview")->property("status").toInt(), 1);
        scene.shot(QStringLiteral("scan_barcode_%1").arg(width));
    }
};

ZQV_TEST_MAIN(ScanBarcodeScreenTest)
#include "scan_barcode_screen_test.moc"
