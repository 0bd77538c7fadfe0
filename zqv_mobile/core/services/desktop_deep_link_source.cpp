/*
 * Passes links between processes as lines of UTF-8 text over a local socket whose name both sides
 * must share. The sending side is the static handOver, which blocks with time-outs and needs no
 * event loop. The receiving side is an object: listen opens the server, and accept turns complete
 * lines into linkReceived signals. The link from this process's own start bypasses the socket and
 * is returned by initialLink.
 */
#include "core/services/desktop_deep_link_source.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QUrl>

namespace zqv {

namespace {
// A start that forwards its link waits this long at most for the running instance; it
// then starts as an instance of its own.
constexpr int handOverTimeoutMs = 2000;
} // namespace

QString DesktopDeepLinkSource::defaultServerName()
{
    // Per user: one user's link never reaches another user's application.
    const QString home = QDir::homePath();
    const QByteArray id
        = QCryptographicHash::hash(home.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("corvantis-mobile-") + QString::fromLatin1(id);
}

std::optional<QString> DesktopDeepLinkSource::linkFromArguments(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.startsWith(u'-'))
            continue;
        // Asking for a host as well as a scheme leaves out arguments such as "C:/file" or
        // "mailto:x", which have a scheme only.
        const QUrl url(argument, QUrl::StrictMode);
        if (url.isValid() && !url.scheme().isEmpty() && !url.host().isEmpty())
            return argument;
    }
    return std::nullopt;
}

bool DesktopDeepLinkSource::handOver(const QString& link, const QString& serverName)
{
    const QByteArray bytes = link.toUtf8();
    // A newline ends a link on the wire, so a link containing one would arrive as two.
    if (bytes.size() > maxLinkBytes || bytes.contains('\n'))
        return false;
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(handOverTimeoutMs))
        return false;
    socket.write(bytes + '\n');
    const bool sent = socket.waitForBytesWritten(handOverTimeoutMs);
    socket.disconnectFromServer();
    // The disconnect may already be complete here, and waiting on an unconnected socket only earns
    // a warning.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(handOverTimeoutMs);
    return sent;
}

DesktopDeepLinkSource::DesktopDeepLinkSource(
    std::optional<QString> startLink, QString serverName, QObject* parent)
    : DeepLinkSource(parent)
    , m_startLink(std::move(startLink))
    , m_serverName(std::move(serverName))
{
}

DesktopDeepLinkSource::~DesktopDeepLinkSource() = default;

bool DesktopDeepLinkSource::listen()
{
    if (m_server && m_server->isListening())
        return true;
    // A name left behind by a crashed instance is free again once nobody answers on it.
    QLocalSocket probe;
    probe.connectToServer(m_serverName);
    if (probe.waitForConnected(200)) {
        probe.abort();
        return false;
    }
    QLocalServer::removeServer(m_serverName);
    m_server = new QLocalServer(this);
    // Must be set before listen to take effect; it limits the socket to the user who runs this
    // instance.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &DesktopDeepLinkSource::accept);
    if (!m_server->listen(m_serverName)) {
        qWarning("deep links from later starts are off: %s", qPrintable(m_server->errorString()));
        return false;
    }
    return true;
}

bool DesktopDeepLinkSource::isListening() const
{
    return m_server && m_server->isListening();
}

void DesktopDeepLinkSource::accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // The server owns its sockets, so without this finished connections would pile up for as
        // long as it lives.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                QByteArray line = socket->readLine(maxLinkBytes + 2);
                // readLine also stops at the length it is given, so a missing newline here means
                // the line was too long.
                if (!line.endsWith('\n')) {
                    socket->abort(); // longer than any link: not ours to read
                    return;
                }
                line.chop(1);
                if (!line.isEmpty())
                    Q_EMIT linkReceived(QString::fromUtf8(line));
            }
            // An unfinished line stays buffered until its newline comes, and this bounds how much
            // can gather. Exactly 8192 waiting bytes still pass, as the newline may be on its way.
            if (socket->bytesAvailable() > maxLinkBytes)
                socket->abort();
        });
    }
}

QCoro::Task<std::optional<QString>> DesktopDeepLinkSource::initialLink()
{
    co_return m_startLink;
}

} // namespace zqv

#include "moc_desktop_deep_link_source.cpp"
