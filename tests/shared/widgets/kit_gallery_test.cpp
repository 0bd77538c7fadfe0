// Renders the kit gallery offscreen at phone, tablet and desktop widths and keeps the
// screenshots (kit_gallery_*.png in the working directory) for a person to look at.
#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QTest>

#include "styles/app_fonts.h"
#include "support/screen_driver.h"
#include "support/test_main.h"
#include "support/test_paths.h"

class KitGalleryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        zqv::AppFonts::load();
    }

    void render_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        for (int width : { 400, 700, 1200 })
            QTest::addRow("components %d", width) << "components" << width << 2000;
        for (const char* mode : { "drawer", "confirm", "environment", "disclaimer" }) {
            QTest::addRow("%s 400", mode) << mode << 400 << 760;
            QTest::addRow("%s 1200", mode) << mode << 1200 << 760;
        }
    }

    void render()
    {
        QFETCH(QString, mode);
        QFETCH(int, width);
        QFETCH(int, height);

        QQuickView view;
        view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.setInitialProperties({ { QStringLiteral("mode"), mode } });
        view.resize(width, height);
        view.setSource(QUrl::fromLocalFile(
            zqv::test::sourceDir() + QStringLiteral("/tests/qml/KitGallery.qml")));
        QVERIFY2(view.status() == QQuickView::Ready,
            qPrintable(view.errors().isEmpty() ? QString() : view.errors().first().toString()));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QMetaObject::invokeMethod(view.rootObject(), "openMode");
        // Let popups finish opening before the picture is taken.
        QTest::qWait(600);

        const QImage image = view.grabWindow();
        QVERIFY(!image.isNull());
        QCOMPARE(image.width(), width);
        // Something is drawn: the brand-coloured bar at the top.
        QCOMPARE(QColor(image.pixel(width / 2, 5)).name() == QStringLiteral("#ffffff"), false);
        const QString file = QDir::current().filePath(
            QStringLiteral("kit_gallery_%1_%2.png").arg(mode).arg(width));
        QVERIFY(image.save(file));
        view.setSource(QUrl()); // the gallery goes first, so that the view frees its pictures
        zqv::test::drawAfterDeletes(view);
    }
};

ZQV_TEST_MAIN(KitGalleryTest)
#include "kit_gallery_test.moc"
