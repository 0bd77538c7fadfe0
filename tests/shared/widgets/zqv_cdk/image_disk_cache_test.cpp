#include <QDir>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

#include "core/network/http_client.h"
#include "shared/widgets/kit_rules.h"
#include "shared/widgets/zqv_cdk/cached_image_source.h"
#include "shared/widgets/zqv_cdk/decoded_pictures.h"
#include "shared/widgets/zqv_cdk/image_disk_cache.h"
#include "support/fixture_server.h"
#include "support/picture_bytes.h"
#include "support/test_main.h"

using namespace zqv;
using namespace zqv::test;

namespace {

/// An 8 × 8 picture.
const QByteArray& smallPng()
{
    static const QByteArray bytes = pngBytes(QSize(8, 8));
    return bytes;
}

/// What a source shows once it settles: the decoded picture, or a null one after a failure.
QImage shownBy(const CachedImageSource& source)
{
    if (!QTest::qWaitFor([&] { return source.failed() || !source.source().isEmpty(); }, 10000))
        qWarning("the source did not settle");
    return DecodedPictures::find(source.source());
}

QFile::Permissions permissionsOf(const QString& path)
{
    return QFileInfo(path).permissions()
        & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
            | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
            | QFile::ExeOther);
}

constexpr QFile::Permissions onlyTheUserFolder
    = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions onlyTheUserFile = QFile::ReadOwner | QFile::WriteOwner;

/// A loopback image host whose answer to "/<bytes>.png" is a body of that many bytes (a
/// picture, then padding) with its length declared; to "/open/<bytes>.png" the same body
/// without a declared length, ended by closing the connection.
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
        socket->write(smallPng() + QByteArray(size - smallPng().size(), '\0'));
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

    // The index names the files by their hash only: no address, and none of the earlier
    // index that listed them.
    void theIndexHoldsNoAddress()
    {
        QTemporaryDir dir;
        const QString index = dir.filePath("index.db");
        {
            sqlite3* db = nullptr;
            QCOMPARE(sqlite3_open(index.toUtf8().constData(), &db), SQLITE_OK);
            sqlite3_exec(db,
                "CREATE TABLE images (key TEXT PRIMARY KEY, file TEXT NOT NULL, size INTEGER "
                "NOT NULL, stored_at INTEGER NOT NULL);"
                "INSERT INTO images VALUES ('https://shop.example/old.png', 'f', 1, 1)",
                nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        {
            ImageDiskCache cache(dir.path());
            QVERIFY(cache.store("https://shop.example/new.png", "bytes"));
        }
        QFile file(index);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        QVERIFY(!content.contains("shop.example"));
    }

    void entriesLiveForTheirLifetime_data()
    {
        QTest::addColumn<qint64>("age");
        QTest::addColumn<bool>("served");
        QTest::newRow("just stored") << qint64(0) << true;
        QTest::newRow("a second before the end") << qint64(99) << true;
        QTest::newRow("at the end") << qint64(100) << false;
        QTest::newRow("long after") << qint64(100000) << false;
        QTest::newRow("the clock set back") << qint64(-1) << false;
    }

    void entriesLiveForTheirLifetime()
    {
        QFETCH(qint64, age);
        QFETCH(bool, served);
        QTemporaryDir dir;
        qint64 now = 1000;
        ImageDiskCache cache(dir.path(), { .lifetimeSeconds = 100 }, [&] { return now; });
        const auto file = cache.store("https://h/a.png", "bytes");
        QVERIFY(file);
        now += age;
        QCOMPARE(cache.lookup("https://h/a.png").has_value(), served);
        // An entry past its lifetime is gone from the disk too.
        QCOMPARE(QFile::exists(*file), served);
    }

    void theOldestGoFirstAboveTheBound()
    {
        QTemporaryDir dir;
        qint64 now = 1000;
        ImageDiskCache cache(dir.path(), { .maxBytes = 100 }, [&] { return now; });
        for (const char* key : { "https://h/1", "https://h/2" }) {
            QVERIFY(cache.store(key, QByteArray(40, 'x')));
            ++now;
        }
        // A newer store of the first keeps it; the second is then the oldest.
        QVERIFY(cache.store("https://h/1", QByteArray(40, 'x')));
        ++now;
        QVERIFY(cache.store("https://h/3", QByteArray(40, 'x')));
        QVERIFY(!cache.lookup("https://h/2"));
        QVERIFY(cache.lookup("https://h/1"));
        QVERIFY(cache.lookup("https://h/3"));
        QVERIFY(!QFile::exists(dir.filePath(ImageDiskCache::fileNameOf("https://h/2"))));

        // One entry above the bound alone is not kept, and takes nothing with it.
        QVERIFY(!cache.store("https://h/big", QByteArray(101, 'x')));
        QVERIFY(cache.lookup("https://h/1") && cache.lookup("https://h/3"));

        // A smaller bound at the next start trims at once.
        ImageDiskCache smaller(dir.path(), { .maxBytes = 50 }, [&] { return now; });
        QVERIFY(!smaller.lookup("https://h/1"));
        QVERIFY(smaller.lookup("https://h/3"));
    }

    // Other accounts of the machine can read nothing of it, also of what an earlier version
    // left readable; files the index does not know are removed.
    void itIsPrivateToTheUser()
    {
        QTemporaryDir root;
        const QString folder = root.filePath("images");
        QVERIFY(QDir().mkpath(folder));
        QFile::setPermissions(folder, onlyTheUserFolder | QFile::ReadOther | QFile::ExeOther);
        const QString stray = QDir(folder).filePath("left-over");
        {
            QFile file(stray);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("x");
        }
        ImageDiskCache cache(folder);
        const auto file = cache.store("https://h/a.png", "bytes");
        QVERIFY(file);
        QCOMPARE(permissionsOf(folder), onlyTheUserFolder);
        QCOMPARE(permissionsOf(*file), onlyTheUserFile);
        QCOMPARE(permissionsOf(QDir(folder).filePath("index.db")), onlyTheUserFile);
        QVERIFY(!QFile::exists(stray));

        QFile::setPermissions(*file, onlyTheUserFile | QFile::ReadOther);
        ImageDiskCache reopened(folder);
        QCOMPARE(permissionsOf(*file), onlyTheUserFile);
    }

    void clearingRemovesEveryEntry()
    {
        QTemporaryDir dir;
        ImageDiskCache cache(dir.path());
        QVERIFY(cache.store("https://h/a.png", "a"));
        QVERIFY(cache.store("https://h/b.png", "b"));
        cache.clear();
        QVERIFY(!cache.lookup("https://h/a.png"));
        QVERIFY(!cache.lookup("https://h/b.png"));
        const QStringList left = QDir(dir.path()).entryList(QDir::Files);
        QVERIFY2(left.filter(QRegularExpression("^[0-9a-f]{64}$")).isEmpty(),
            qPrintable(left.join(", ")));
        QVERIFY(cache.store("https://h/a.png", "a"));
    }

    void fetchesOncePerKeyWithoutCredentials()
    {
        QTemporaryDir dir;
        ImageDiskCache cache(dir.path());
        FixtureServer server;
        QVERIFY(server.start());
        server.on("GET", "/img.png", FixtureResponse::text(smallPng(), 200, "image/png"));
        server.on("GET", "/missing.png", FixtureResponse::empty(404));

        CachedImageSource first;
        first.setCache(&cache);
        first.setUrl(server.baseUrl() + "/img.png?token=1");
        QCOMPARE(shownBy(first).size(), QSize(8, 8));
        QVERIFY(!first.failed());
        QCOMPARE(server.requestsTo("/img.png").size(), 1);
        QVERIFY(!server.requests().first().hasHeader("Authorization"));

        // Another query of the same image is served from the cache.
        CachedImageSource second;
        second.setCache(&cache);
        second.setUrl(server.baseUrl() + "/img.png?token=2");
        QCOMPARE(shownBy(second).size(), QSize(8, 8));
        QCOMPARE(server.requestsTo("/img.png").size(), 1);

        CachedImageSource missing;
        missing.setCache(&cache);
        missing.setUrl(server.baseUrl() + "/missing.png");
        QVERIFY(shownBy(missing).isNull());
        QVERIFY(missing.failed());
        QVERIFY(missing.source().isEmpty());
    }

    // Only an answer that decodes as a picture is kept: a page the host sent in its place
    // fails this view, and the next view asks again (and keeps the picture it gets then).
    void onlyPicturesAreKept_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::newRow("an HTML error page")
            << QByteArray("<!DOCTYPE html><html><body>Service unavailable</body></html>")
            << QByteArray("text/html");
        QTest::newRow("a picture cut short")
            << smallPng().left(smallPng().size() / 2) << QByteArray("image/png");
        QTest::newRow("no picture at all") << QByteArray(300, '\x7f') << QByteArray("image/png");
    }

    void onlyPicturesAreKept()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QTemporaryDir dir;
        ImageDiskCache cache(dir.path());
        FixtureServer server;
        QVERIFY(server.start());
        const QString url = server.baseUrl() + "/p.png";
        server.on("GET", "/p.png", FixtureResponse::text(body, 200, contentType));
        {
            CachedImageSource source;
            source.setCache(&cache);
            source.setUrl(url);
            QVERIFY(shownBy(source).isNull());
            QVERIFY(source.failed());
        }
        QVERIFY(!cache.lookup(imageCacheKey(url)));

        server.on("GET", "/p.png", FixtureResponse::text(smallPng(), 200, "image/png"));
        CachedImageSource again;
        again.setCache(&cache);
        again.setUrl(url);
        QCOMPARE(shownBy(again).size(), QSize(8, 8));
        QCOMPARE(server.requestsTo("/p.png").size(), 2);
        QVERIFY(cache.lookup(imageCacheKey(url)));
    }

    // An entry that stopped decoding (damaged on disk) is dropped and fetched again.
    void aDamagedEntryIsFetchedAgain()
    {
        QTemporaryDir dir;
        ImageDiskCache cache(dir.path());
        FixtureServer server;
        QVERIFY(server.start());
        server.on("GET", "/p.png", FixtureResponse::text(smallPng(), 200, "image/png"));
        const QString url = server.baseUrl() + "/p.png";
        const auto file = cache.store(imageCacheKey(url), "damaged");
        QVERIFY(file);
        {
            CachedImageSource source;
            source.setCache(&cache);
            source.setUrl(url);
            QVERIFY(shownBy(source).isNull());
        }
        QVERIFY(!cache.lookup(imageCacheKey(url)));
        CachedImageSource again;
        again.setCache(&cache);
        again.setUrl(url);
        QCOMPARE(shownBy(again).size(), QSize(8, 8));
    }

    // A picture is decoded to fit the box it is shown in, aspect kept, never enlarged; a
    // new box decodes it again.
    void picturesDecodeAtTheSizeShown()
    {
        QTemporaryDir dir;
        ImageDiskCache cache(dir.path());
        FixtureServer server;
        QVERIFY(server.start());
        server.on(
            "GET", "/wide.png", FixtureResponse::text(pngBytes({ 2000, 1000 }), 200, "image/png"));

        CachedImageSource source;
        source.setCache(&cache);
        source.setDecodeSize({ 50, 50 });
        source.setUrl(server.baseUrl() + "/wide.png");
        QCOMPARE(shownBy(source).size(), QSize(50, 25));
        const QUrl small = source.source();

        for (const auto& [box, size] : { std::pair { QSize(300, 100), QSize(200, 100) },
                 std::pair { QSize(4000, 4000), QSize(2000, 1000) },
                 std::pair { QSize(0, 0), QSize(1, 1) } }) {
            source.setDecodeSize(box);
            QTRY_COMPARE(DecodedPictures::find(source.source()).size(), size);
        }
        // Each decoding has an address of its own; the earlier ones are let go.
        QVERIFY(DecodedPictures::find(small).isNull());
        QCOMPARE(server.requestsTo("/wide.png").size(), 1);
    }

    // A picture of the cache decoded before shows again at once, at the size it was decoded
    // to, and decodes again from its entry for a new size; at a size not decoded yet it is
    // read and decoded, and once its entry has gone it is fetched again.
    void aPictureDecodedBeforeShowsAtOnce()
    {
        QTemporaryDir dir;
        ImageDiskCache cache(dir.path());
        FixtureServer server;
        QVERIFY(server.start());
        server.on("GET", "/p.png", FixtureResponse::text(pngBytes({ 40, 20 }), 200, "image/png"));
        const QString url = server.baseUrl() + "/p.png";
        // Whether it showed as soon as it was asked for, and at what size.
        const auto show = [&](QSize box) {
            CachedImageSource source;
            source.setCache(&cache);
            source.setDecodeSize(box);
            source.setUrl(url);
            const bool atOnce = !source.source().isEmpty();
            return std::pair { atOnce, shownBy(source).size() };
        };
        QCOMPARE(show({ 20, 20 }), std::pair(false, QSize(20, 10)));
        QCOMPARE(show({ 20, 20 }), std::pair(true, QSize(20, 10)));
        QCOMPARE(show({ 40, 40 }), std::pair(false, QSize(40, 20)));
        QCOMPARE(show({ 40, 40 }), std::pair(true, QSize(40, 20)));
        QCOMPARE(show({ 20, 20 }), std::pair(true, QSize(20, 10)));
        {
            CachedImageSource resized;
            resized.setCache(&cache);
            resized.setDecodeSize({ 20, 20 });
            resized.setUrl(url);
            QVERIFY(!resized.source().isEmpty());
            resized.setDecodeSize({ 10, 10 });
            QTRY_COMPARE(DecodedPictures::find(resized.source()).size(), QSize(10, 5));
        }
        QCOMPARE(server.requestsTo("/p.png").size(), 1);
        cache.clear();
        QCOMPARE(show({ 20, 20 }), std::pair(false, QSize(20, 10)));
        QCOMPARE(server.requestsTo("/p.png").size(), 2);
    }

    // A patient's own picture travels privately or not at all: plain http is refused but to
    // this machine, before anything is sent, and a redirect is followed only as far.
    void patientPicturesTravelPrivately()
    {
        FixtureServer server;
        QVERIFY(server.start());
        server.on("GET", "/photo.png", FixtureResponse::text(smallPng(), 200, "image/png"));

        CachedImageSource local;
        local.setPersistent(false);
        local.setUrl(server.baseUrl() + "/photo.png");
        QCOMPARE(shownBy(local).size(), QSize(8, 8));

        CachedImageSource remote;
        remote.setPersistent(false);
        remote.setUrl("http://photos.example/1.png");
        QVERIFY(remote.failed());

        // Another host of this machine, reached by an address that is not a loopback one.
        QHostAddress outside;
        for (const QHostAddress& address : QNetworkInterface::allAddresses())
            if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
                outside = address;
        if (outside.isNull())
            QSKIP("this machine has no address besides the loopback ones");
        QTcpServer elsewhere;
        QVERIFY(elsewhere.listen(QHostAddress::AnyIPv4));
        const QByteArray target = QStringLiteral("http://%1:%2/photo.png")
                                      .arg(outside.toString())
                                      .arg(elsewhere.serverPort())
                                      .toUtf8();
        server.on("GET", "/moved.png", FixtureResponse::redirect(target));
        CachedImageSource redirected;
        redirected.setPersistent(false);
        redirected.setUrl(server.baseUrl() + "/moved.png");
        QVERIFY(shownBy(redirected).isNull());
        QVERIFY(redirected.failed());
        QVERIFY(!elsewhere.hasPendingConnections());
        QVERIFY(!elsewhere.waitForNewConnection(100));
    }

    // Image hosts' cookies are neither kept nor sent back, so they follow no user.
    void imageHostsGetNoCookieBack()
    {
        QTemporaryDir dir;
        ImageDiskCache cache(dir.path());
        FixtureServer server;
        QVERIFY(server.start());
        FixtureResponse withCookie = FixtureResponse::text(smallPng(), 200, "image/png");
        withCookie.headers.append(
            QPair<QByteArray, QByteArray>("Set-Cookie", "visitor=ann; Path=/"));
        server.on("GET", "/a.png", withCookie);
        server.on("GET", "/b.png", FixtureResponse::text(smallPng(), 200, "image/png"));
        for (const char* path : { "/a.png", "/b.png" }) {
            CachedImageSource source;
            source.setCache(&cache);
            source.setUrl(server.baseUrl() + path);
            QVERIFY(!shownBy(source).isNull());
        }
        QCOMPARE(server.requestsTo("/b.png").size(), 1);
        QVERIFY(!server.requestsTo("/b.png").first().hasHeader("Cookie"));
    }

    void networkEndsWithTheLastSource()
    {
        QTemporaryDir dir;
        ImageDiskCache cache(dir.path());
        FixtureServer server;
        QVERIFY(server.start());
        server.on("GET", "/*", FixtureResponse::text(smallPng(), 200, "image/png"));

        QPointer<QNetworkAccessManager> network;
        {
            CachedImageSource a;
            a.setCache(&cache);
            a.setUrl(server.baseUrl() + "/a.png");
            CachedImageSource b;
            b.setCache(&cache);
            b.setUrl(server.baseUrl() + "/b.png");
            // The sources share one manager of their own.
            QVERIFY(a.network());
            QCOMPARE(a.network(), b.network());
            network = a.network();
            QVERIFY(!shownBy(a).isNull() && !shownBy(b).isNull());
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
        QCOMPARE(shownBy(source).isNull(), !shown);
        QCOMPARE(source.failed(), !shown);
        const auto cached = cache.lookup(imageCacheKey(host.url(path)));
        QCOMPARE(cached.has_value(), shown);
        if (shown)
            QCOMPARE(QFileInfo(*cached).size(), maxAnswerBytes);
        else
            QVERIFY(source.source().isEmpty());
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
