#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include "core/network/http_client.h"
#include "shared/widgets/kit_rules.h"
#include "shared/widgets/zqv_cdk/cached_image_source.h"
#include "shared/widgets/zqv_cdk/image_disk_cache.h"
#include "support/test_main.h"

using namespace zqv;

namespace {

/// A loopback image host whose answer to "/<bytes>.png" is a body of that many bytes with
/// its length declared; to "/open/<bytes>.png" the same body without a declared length,
/// ended by closing the connection.
class SizedImageHost : public QObject {
public:
    SizedImageHost()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [socket] { answer(socket); });
            }
        });
    }
    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }

private:
    static void answer(QTcpSocket* socket)
    {
        const QByteArray head = socket->peek(socket->bytesAvailable());
        if (!head.contains("\r\n\r\n") || socket->property("answered").toBool())
            return;
        socket->setProperty("answered", true);
        const QByteArray path = head.split(' ').value(1);
        const qint64 size = path.mid(path.lastIndexOf('/') + 1).chopped(4).toLongLong();
        QByteArray reply = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\n";
        if (!path.startsWith("/open/"))
            reply += "Content-Length: " + QByteArray::number(size) + "\r\n";
        socket->write(reply + "\r\n");
        socket->write(QByteArray(size, 'x'));
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
};

} // namespace

class ImageDiskCacheTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void storesUnderTheHashOfTheKey()
    {
        QTemporaryDir dir;
        ImageDiskCache cache(dir.path());
        QVERIFY(cache.isOpen());
        QVERIFY(!cache.lookup("https://h/a.png"));
        const auto file = cache.store("https://h/a.png", "png bytes");
        QVERIFY(file);
        QCOMPARE(QFileInfo(*file).fileName(), ImageDiskCache::fileNameOf("https://h/a.png"));
        QCOMPARE(ImageDiskCache::fileNameOf("x").size(), 64);
        QCOMPARE(cache.lookup("https://h/a.png"), file);

        // The index survives a restart; a file deleted behind its back is a miss.
        ImageDiskCache reopened(dir.path());
        QCOMPARE(reopened.lookup("https://h/a.png"), file);
        QFile::remove(*file);
        QVERIFY(!reopened.lookup("https://h/a.png"));
    }

    void fetchesOncePerKeyWithoutCredentials()
    {
        QTemporaryDir dir;
        ImageDiskCache cache(dir.path());
        QHttpServer server;
        int hits = 0;
        bool sawAuthorization = false;
        server.route("/img.png", [&](const QHttpServerRequest& request) {
            ++hits;
            sawAuthorization |= !request.value("Authorization").isEmpty();
            return QHttpServerResponse("image/png", QByteArray("\x89PNG fake"));
        });
        server.route("/missing.png",
            [] { return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound); });
        const quint16 port = server.listen(QHostAddress::LocalHost);
        QVERIFY(port != 0);
        const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);

        CachedImageSource first;
        first.setCache(&cache);
        QSignalSpy firstDone(&first, &CachedImageSource::sourceChanged);
        first.setUrl(base + "/img.png?token=1");
        QTRY_VERIFY(first.source().isLocalFile());
        QVERIFY(!first.failed());
        QCOMPARE(hits, 1);
        QVERIFY(!sawAuthorization);

        // Another query of the same image is served from the cache.
        CachedImageSource second;
        second.setCache(&cache);
        second.setUrl(base + "/img.png?token=2");
        QCOMPARE(second.source(), first.source());
        QCOMPARE(hits, 1);

        CachedImageSource missing;
        missing.setCache(&cache);
        missing.setUrl(base + "/missing.png");
        QTRY_VERIFY(missing.failed());
        QVERIFY(missing.source().isEmpty());
    }

    void networkEndsWithTheLastSource()
    {
        QTemporaryDir dir;
        ImageDiskCache cache(dir.path());
        QHttpServer server;
        server.route("/<arg>",
            [](const QString&) { return QHttpServerResponse("image/png", QByteArray("\x89PNG")); });
        const quint16 port = server.listen(QHostAddress::LocalHost);
        QVERIFY(port != 0);
        const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);

        QPointer<QNetworkAccessManager> network;
        {
            CachedImageSource a;
            a.setCache(&cache);
            a.setUrl(base + "/a.png");
            CachedImageSource b;
            b.setCache(&cache);
            b.setUrl(base + "/b.png");
            // The sources share one manager of their own.
            QVERIFY(a.network());
            QCOMPARE(a.network(), b.network());
            network = a.network();
            QTRY_VERIFY(a.source().isLocalFile() && b.source().isLocalFile());
        }
        // Gone with the last source, so it cannot outlive the application object.
        QVERIFY(network.isNull());
    }

    // An image answer is taken up to the answers' size limit; one byte more stops the
    // download, whether the size is declared or only reached, and nothing is cached.
    void imagesAboveTheSizeLimitAreRefused_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("shown");
        const QString limit = QString::number(maxAnswerBytes);
        const QString above = QString::number(maxAnswerBytes + 1);
        QTest::newRow("at the limit") << "/" + limit + ".png" << true;
        QTest::newRow("at the limit, length not declared") << "/open/" + limit + ".png" << true;
        QTest::newRow("declared above") << "/" + above + ".png" << false;
        QTest::newRow("reached above") << "/open/" + above + ".png" << false;
    }

    void imagesAboveTheSizeLimitAreRefused()
    {
        QFETCH(QString, path);
        QFETCH(bool, shown);
        QTemporaryDir dir;
        ImageDiskCache cache(dir.path());
        SizedImageHost host;
        QVERIFY(host.listen());

        CachedImageSource source;
        source.setCache(&cache);
        source.setUrl(host.url(path));
        QTRY_VERIFY(source.failed() || source.source().isLocalFile());
        QCOMPARE(source.failed(), !shown);
        const auto cached = cache.lookup(imageCacheKey(host.url(path)));
        QCOMPARE(cached.has_value(), shown);
        if (shown) {
            QCOMPARE(source.source(), QUrl::fromLocalFile(*cached));
            QCOMPARE(QFileInfo(*cached).size(), maxAnswerBytes);
        } else {
            QVERIFY(source.source().isEmpty());
        }
    }

    void badUrls_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("empty") << "";
        QTest::newRow("javascript") << "javascript:alert(1)";
        QTest::newRow("ftp") << "ftp://h/a.png";
        QTest::newRow("garbage") << "http://[::1";
    }

    void badUrls()
    {
        QFETCH(QString, url);
        QTemporaryDir dir;
        ImageDiskCache cache(dir.path());
        CachedImageSource source;
        source.setCache(&cache);
        source.setUrl(url);
        QVERIFY(source.failed());
        QVERIFY(source.source().isEmpty());
    }

    void resourcesPassThrough()
    {
        CachedImageSource source;
        source.setUrl("qrc:/assets/images/no_docx.png");
        QCOMPARE(source.source(), QUrl("qrc:/assets/images/no_docx.png"));
        QVERIFY(!source.failed());
    }
};

ZQV_TEST_MAIN(ImageDiskCacheTest)
#include "image_disk_cache_test.moc"
