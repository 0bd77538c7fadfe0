// The network image in a window: the size it decodes a picture at, and what it logs of one
// that does not decode.
#include "support/fixture_server.h"
#include "support/picture_bytes.h"
#include "support/scene_capture.h"
#include "support/test_main.h"

#include <QQuickItem>
#include <QStandardPaths>
#include <QTest>

using namespace zqv::test;

namespace {

const QByteArray networkImage = R"(
import QtQuick
import Zqv
Item {
    property alias url: image.url
    property alias persistent: image.persistent
    property alias boxWidth: image.width
    property alias boxHeight: image.height
    ZQVImage { id: image; objectName: "image" }
}
)";

/// The picture item inside a network image.
QQuickItem* pictureOf(QQuickItem* image)
{
    for (QQuickItem* child : image->childItems())
        if (child->inherits("QQuickImage"))
            return child;
    return nullptr;
}

/// Keeps the messages logged while it lives, and passes them on.
class LogRecorder {
public:
    LogRecorder()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(record);
    }
    ~LogRecorder()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    QStringList lines;

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        s_current->lines.append(text);
        if (s_current->m_previous)
            s_current->m_previous(type, context, text);
    }
    static inline LogRecorder* s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
};

} // namespace

class ZqvImageTest : public QObject {
    Q_OBJECT

    FixtureServer server;

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(server.start());
        server.on(
            "GET", "/wide.png", FixtureResponse::text(pngBytes({ 2000, 1000 }), 200, "image/png"));
    }

    // A picture is decoded to fit the box it is shown in (times the pixel ratio, which is 1
    // offscreen), never at its own size when that is larger.
    void picturesDecodeAtTheSizeShown_data()
    {
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSize>("decoded");
        QTest::newRow("a list row's thumbnail") << QSize(50, 50) << QSize(50, 25);
        QTest::newRow("a wide strip") << QSize(400, 100) << QSize(200, 100);
        QTest::newRow("a box larger than the picture") << QSize(3000, 3000) << QSize(2000, 1000);
    }

    void picturesDecodeAtTheSizeShown()
    {
        QFETCH(QSize, box);
        QFETCH(QSize, decoded);
        for (const bool persistent : { false, true }) {
            SceneCapture scene(networkImage, QSize(400, 400),
                { { "boxWidth", box.width() }, { "boxHeight", box.height() },
                    { "persistent", persistent }, { "url", server.baseUrl() + "/wide.png" } });
            QVERIFY2(scene.ok(), qPrintable(scene.errors()));
            auto* image = qobject_cast<QQuickItem*>(scene.find(QStringLiteral("image")));
            QVERIFY(image);
            QQuickItem* picture = pictureOf(image);
            QVERIFY(picture);
            QTRY_COMPARE(picture->property("status").toInt(), 1 /* Image.Ready */);
            QCOMPARE(QSizeF(picture->implicitWidth(), picture->implicitHeight()), QSizeF(decoded));
            QVERIFY(!image->property("showsFallback").toBool());
        }
    }

    // A photo this machine cannot decode (a WebP or HEIC one, or a page sent in its place)
    // shows the fallback; the log says its size and kind, never its bytes.
    void anUndecodablePictureLogsItsSizeAndKindOnly_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("persistent");
        QByteArray webp = "RIFF\x40\0\0\0WEBPVP8 \x34\0\0\0";
        webp += QByteArray(52, '\x5a');
        QTest::newRow("a patient's WebP photo") << webp << false;
        QTest::newRow("a page in place of a patient's photo")
            << QByteArray("<html><body>Patient Ann Lee, record 4711</body></html>") << false;
        QTest::newRow("a page in place of a product picture")
            << QByteArray("<html><body>Patient Ann Lee, record 4711</body></html>") << true;
    }

    void anUndecodablePictureLogsItsSizeAndKindOnly()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, persistent);
        const QString path = QStringLiteral("/undecodable-%1.png")
                                 .arg(QTest::currentDataTag())
                                 .replace(u' ', u'-')
                                 .replace(u'\'', u'-');
        server.on("GET", path, FixtureResponse::text(body, 200, "image/png"));
        LogRecorder log;
        {
            SceneCapture scene(networkImage, QSize(100, 100),
                { { "boxWidth", 50 }, { "boxHeight", 50 }, { "persistent", persistent },
                    { "url", server.baseUrl() + path } });
            QVERIFY2(scene.ok(), qPrintable(scene.errors()));
            QTRY_VERIFY(scene.find(QStringLiteral("image"))->property("showsFallback").toBool());
        }
        const QString all = log.lines.join(u'\n');
        QVERIFY2(!all.contains(QString::fromLatin1(body.toBase64().left(12))), qPrintable(all));
        QVERIFY2(!all.contains(QStringLiteral("Ann Lee")), qPrintable(all));
        QVERIFY2(!all.contains(QStringLiteral("WEBPVP8")), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("%1 bytes").arg(body.size())), qPrintable(all));
    }
};

ZQV_TEST_MAIN(ZqvImageTest)
#include "zqv_image_test.moc"
