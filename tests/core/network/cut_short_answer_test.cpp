// Answers whose connection closes before their declared body has arrived, written byte by
// byte by a loopback server: every one is a transport failure ("Server is not reachable"),
// never a result or a decoding error, wherever the connection ends.
#include "core/errors/network_error_extensions.h"
#include "core/models/value_record.h"
#include "core/network/http_client.h"
#include "support/await_task.h"
#include "support/test_main.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

struct CreatedWatchlist {
    qint64 id = 0;
    QString name;
    bool operator==(const CreatedWatchlist&) const = default;
    static constexpr const char* typeName = "CreatedWatchlist";
    static const auto& fields()
    {
        static const auto table = std::tuple { field("id", "id", &CreatedWatchlist::id),
            field("name", "name", &CreatedWatchlist::name) };
        return table;
    }
};

/// {"id":7,"name":"Heart"} compressed with gzip.
QByteArray gzippedWatchlist()
{
    return QByteArray::fromBase64("H4sIAAAAAAACA6tWykxRsjLXUcpLzE1VslLySE0sKlGqBQAdpBZ+FwAAAA==");
}

QByteArray answerHead(qsizetype declaredLength, const QByteArray& extraHeaders = {})
{
    return "HTTP/1.1 201 Created\r\nContent-Type: application/json\r\n" + extraHeaders
        + "Content-Length: " + QByteArray::number(declaredLength) + "\r\n\r\n";
}

/// Reads each request whole, then writes `answer` and closes the connection. With
/// `warmUp`, the first request of a connection gets a whole answer and the connection
/// stays open, so the cut answer comes on a connection that was used before.
class ScriptedAnswerServer : public QTcpServer {
public:
    QByteArray answer;
    bool warmUp = false;
    /// The request line and headers of the last request.
    QByteArray lastHead;

    ScriptedAnswerServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection())
                serve(socket);
        });
    }

    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }

private:
    void serve(QTcpSocket* socket)
    {
        auto received = std::make_shared<QByteArray>();
        auto answered = std::make_shared<int>(0);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [=, this] {
            *received += socket->readAll();
            const qsizetype headEnd = received->indexOf("\r\n\r\n");
            if (headEnd < 0)
                return;
            qsizetype length = 0;
            for (const QByteArray& line : received->first(headEnd).split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            if (received->size() < headEnd + 4 + length)
                return;
            lastHead = received->first(headEnd + 2);
            received->remove(0, headEnd + 4 + length);
            if (warmUp && (*answered)++ == 0) {
                socket->write(answerHead(19) + R"({"id":1,"name":"a"})");
                return;
            }
            socket->write(answer);
            socket->disconnectFromHost();
        });
    }
};

} // namespace

class CutShortAnswerTest : public QObject {
    Q_OBJECT

    ScriptedAnswerServer m_server;
    HttpClient m_client;

    QCoro::Task<CreatedWatchlist> createWatchlist()
    {
        boost::json::object body;
        body["name"] = "Heart";
        co_return co_await m_client.fetch<CreatedWatchlist>(m_client.compose(HttpMethod::Post,
            QStringLiteral("/api/v1/mobile/patients/1/drugwathlist/"), {}, std::move(body)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        m_client.setBaseUrl(m_server.baseUrl());
    }

    void aConnectionClosedBeforeTheDeclaredBodyFailsAsTransport_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("warmUp");

        const QByteArray whole = R"({"id":7,"name":"Heart"})"; // 23 bytes
        QTest::newRow("before the headers end")
            << QByteArray("HTTP/1.1 201 Created\r\nContent-Type: application/json\r\nContent-Le")
            << false;
        QTest::newRow("after the headers") << answerHead(whole.size()) << false;
        QTest::newRow("mid-body") << answerHead(whole.size()) + whole.first(11) << false;
        QTest::newRow("after a partial JSON body")
            << answerHead(whole.size() + 40) + whole << false;
        QTest::newRow("after a partial JSON body, closing declared")
            << answerHead(whole.size() + 40, "Connection: close\r\n") + whole << false;
        QTest::newRow("after a partial JSON body, connection used before")
            << answerHead(whole.size() + 40) + whole << true;
        QTest::newRow("mid-way through a long body")
            << answerHead(100000) + QByteArray(60000, ' ') + whole << false;
        const QByteArray gzipped = gzippedWatchlist();
        QTest::newRow("mid-way through a compressed body")
            << answerHead(gzipped.size(), "Content-Encoding: gzip\r\n") + gzipped.first(20)
            << false;
    }

    void aConnectionClosedBeforeTheDeclaredBodyFailsAsTransport()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, warmUp);
        m_server.answer = answer;
        m_server.warmUp = warmUp;
        // Where Qt notices the close varies from run to run: each case is tried a few times.
        for (int attempt = 0; attempt < 8; ++attempt) {
            try {
                if (warmUp)
                    QCOMPARE(awaitTask(createWatchlist()).id, 1);
                const CreatedWatchlist created = awaitTask(createWatchlist());
                QFAIL(qPrintable(
                    QStringLiteral("attempt %1 gave a result: %2").arg(attempt).arg(created.id)));
            } catch (const HttpError& error) {
                QCOMPARE(error.kind(), HttpError::Kind::Other);
                QCOMPARE(toFailure(error).messages,
                    QList<QString> { QStringLiteral("Server is not reachable") });
            } catch (const std::exception& other) {
                QFAIL(qPrintable(QStringLiteral("attempt %1 failed otherwise: %2")
                                     .arg(attempt)
                                     .arg(QString::fromUtf8(other.what()))));
            }
        }
    }

    void wholeAnswersOnAClosingConnectionAreRead_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("mayFailAsTransport");
        const QByteArray whole = R"({"id":7,"name":"Heart"})";
        QTest::newRow("declared length, closing declared")
            << answerHead(whole.size(), "Connection: close\r\n") + whole << false;
        // Without a declared length a cut cannot be told from the end. Now and then (on a
        // loaded machine) Qt takes the close for a cut and would send the request again:
        // that answer is not trusted, and fails as the transport's, never as a wrong result.
        QTest::newRow("no declared length: the close ends the body")
            << "HTTP/1.1 201 Created\r\nContent-Type: application/json\r\n\r\n" + whole << true;
    }

    void wholeAnswersOnAClosingConnectionAreRead()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, mayFailAsTransport);
        m_server.answer = answer;
        m_server.warmUp = false;
        try {
            QCOMPARE(
                awaitTask(createWatchlist()), (CreatedWatchlist { 7, QStringLiteral("Heart") }));
        } catch (const HttpError& error) {
            QVERIFY2(mayFailAsTransport, qPrintable(error.cause()));
            QCOMPARE(toFailure(error).messages,
                QList<QString> { QStringLiteral("Server is not reachable") });
        }
    }

    // Requests ask for the body as it is sent: a compressed one would hide its declared
    // length, and with it a cut. A server that compresses all the same is not read.
    void anAnswerInAnotherCodingIsRefused()
    {
        const QByteArray gzipped = gzippedWatchlist();
        m_server.answer = answerHead(gzipped.size(), "Content-Encoding: gzip\r\n") + gzipped;
        m_server.warmUp = false;
        try {
            awaitTask(createWatchlist());
            QFAIL("a compressed answer was read");
        } catch (const HttpError& error) {
            QCOMPARE(error.kind(), HttpError::Kind::Other);
        }
        QVERIFY2(m_server.lastHead.toLower().contains("\r\naccept-encoding: identity\r\n"),
            m_server.lastHead.constData());
    }
};

ZQV_GUILESS_TEST_MAIN(CutShortAnswerTest)
#include "cut_short_answer_test.moc"
