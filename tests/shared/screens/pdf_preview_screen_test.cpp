/*
 * Loads the PDF preview screen at a phone and a desktop width and checks its page layout, drawing
 * and zoom, then what it does with a source that holds no PDF. The page count is awaited before
 * the page items are looked up, and the fitted width worked out before zooming is the base of the
 * later zoom check.
 */
#include "support/scene_capture.h"
#include "support/test_main.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>

using namespace zqv::test;

namespace {

// QRect's bottom() and right() are inclusive, so a top of 60 and a height of 400 read rows 60 to
// 459. Only the far edges are clipped to the image, so the area has to start at zero or above.
int darkPixels(const QImage& image, const QRect& area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom() && y < image.height(); ++y)
        for (int x = area.left(); x <= area.right() && x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 100;
    return dark;
}

} // namespace

class PdfPreviewScreenTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsTheSampleReportFittedWithGapsBetweenPages_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("phone") << 400;
        QTest::newRow("desktop") << 1200;
    }
    void showsTheSampleReportFittedWithGapsBetweenPages()
    {
        QFETCH(int, width);
        SceneCapture scene("import Zqv\nPdfPreviewScreen {}", QSize(width, 800));
        QVERIFY2(scene.ok(), qPrintable(scene.errors()));
        QTRY_COMPARE_WITH_TIMEOUT(scene.root()->property("pageCount").toInt(), 2, 10000);

        auto* first = qobject_cast<QQuickItem*>(scene.find("pdfPage0"));
        auto* second = qobject_cast<QQuickItem*>(scene.find("pdfPage1"));
        QVERIFY(first && second);
        // Fitted to the width, up to a reading width on large windows, and centred.
        const qreal fitted = qMin(width, 850);
        QCOMPARE(first->width(), fitted);
        // At 400 the page starts at 0; at 1200 it is 850 wide and starts at (1200 - 850) / 2 =
        // 175.
        QCOMPARE(first->mapToScene(QPointF(0, 0)).x(), (width - fitted) / 2);
        // A4 keeps its proportions.
        QVERIFY(qAbs(first->height() / first->width() - 297.0 / 210.0) < 0.01);
        QCOMPARE(second->y() - (first->y() + first->height()), 10.0);
        // The first page is drawn once its text shows.
        QTRY_VERIFY_WITH_TIMEOUT(
            darkPixels(scene.shot(QString()), QRect(0, 60, width, 400)) > 500, 10000);
        scene.shot(QStringLiteral("pdf_preview_%1").arg(width));

        // Zooming widens the pages around the given point, within bounds.
        QMetaObject::invokeMethod(scene.root(), "zoomBy", Q_ARG(QVariant, 2.0),
            Q_ARG(QVariant, QPointF(width / 2.0, 300)));
        QCOMPARE(scene.root()->property("zoom").toDouble(), 2.0);
        QCOMPARE(first->width(), fitted * 2);
        QMetaObject::invokeMethod(
            scene.root(), "zoomBy", Q_ARG(QVariant, 100.0), Q_ARG(QVariant, QPointF(0, 0)));
        // From 2, a factor of 100 would give 200; the zoom stops at 5.
        QCOMPARE(scene.root()->property("zoom").toDouble(), 5.0);
        QMetaObject::invokeMethod(
            scene.root(), "zoomBy", Q_ARG(QVariant, 0.001), Q_ARG(QVariant, QPointF(0, 0)));
        // From 5, the factor would give 0.005; the zoom stops at 1, the fitted size.
        QCOMPARE(scene.root()->property("zoom").toDouble(), 1.0);
    }

    void aDocumentThatCannotBeReadShowsNoPages()
    {
        SceneCapture scene(
            "import Zqv\nPdfPreviewScreen { source: \"qrc:/assets/translations/en.json\" }",
            QSize(400, 800));
        QVERIFY2(scene.ok(), qPrintable(scene.errors()));
        // Gives queued work a turn, so that a page made late would still be seen below.
        QTest::qWait(0);
        QCOMPARE(scene.root()->property("pageCount").toInt(), 0);
        QVERIFY(!scene.find("pdfPage0"));
    }
};

ZQV_TEST_MAIN(PdfPreviewScreenTest)
#include "pdf_preview_screen_test.moc"
