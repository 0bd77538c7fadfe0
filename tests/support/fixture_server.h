#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTcpSocket>
#include <boost/json.hpp>
#include <functional>
#include <memory>

class QHttpServerResponder;
class QSslCertificate;
class QSslKey;

namespace zqv::test {

/// A request as the fixture back end received it.
struct RecordedRequest {
    QByteArray method; ///< "GET", "POST", ...
    QString path; ///< as sent, percent-encoding kept
    bool hasQuery = false; ///< whether the target held a "?"
    QByteArray rawQuery; ///< after the "?", as sent (Qt decodes %-encoded unreserved characters)
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    /// The first header of that name (case-insensitive); empty when missing.
    QByteArray header(QByteArrayView name) const;
    bool hasHeader(QByteArrayView name) const;
    /// The body parsed as JSON; null when it is not JSON.
    boost::json::value json() const;
};

/// An answer the fixture back end gives.
struct FixtureResponse {
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    static FixtureResponse json(QByteArray body, int status = 200);
    static FixtureResponse text(
        QByteArray body, int status = 200, QByteArray contentType = "text/plain; charset=utf-8");
    static FixtureResponse empty(int status = 200);
    static FixtureResponse redirect(QByteArray location, int status = 302);
};

/// Answers a request later (a handler that holds its answer back), or not at all.
class FixtureReply {
public:
    FixtureReply(std::shared_ptr<QHttpServerResponder> responder, QTcpSocket* socket);
    void send(const FixtureResponse& response) const;
    /// Ends the connection without an answer: closed in order, or reset.
    void dropConnection(bool reset = false) const;
    /// Sends the status, the headers (with the whole body's length) and the first `bytes` of
    /// the body, then closes the connection: an answer cut short.
    void sendTruncated(const FixtureResponse& response, qsizetype bytes) const;

private:
    std::shared_ptr<QHttpServerResponder> m_responder;
    QPointer<QTcpSocket> m_socket;
};

/// A back end on 127.0.0.1 (a free port) that a test programs per case: method and path to
/// an answer, or to a handler. Every request is recorded. Unprogrammed requests go to the
/// fallback, or get 404 with {"detail":"Not found."} without one.
class FixtureServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    using Handler = std::function<FixtureResponse(const RecordedRequest&)>;
    using DeferredHandler = std::function<void(const RecordedRequest&, FixtureReply)>;

    explicit FixtureServer(QObject* parent = nullptr);
    ~FixtureServer() override;

    /// Listens on 127.0.0.1; false when no port could be bound.
    bool start(quint16 port = 0);
    /// The same over TLS with the given certificate.
    bool startTls(const QSslCertificate& certificate, const QSslKey& key, quint16 port = 0);

    quint16 port() const { return m_port; }
    /// "http://127.0.0.1:<port>" (https after startTls), without a trailing slash.
    QString baseUrl() const;

    /// `path` as it arrives (percent-encoded); a path ending in "*" matches by prefix.
    /// A later rule for the same method and path replaces the earlier one.
    void on(const QByteArray& method, const QString& path, FixtureResponse response);
    void on(const QByteArray& method, const QString& path, Handler handler);
    void onDeferred(const QByteArray& method, const QString& path, DeferredHandler handler);
    /// Drops the rule of that method and path: its requests go to the fallback again.
    void off(const QByteArray& method, const QString& path);
    /// What answers the requests that no rule takes.
    void setFallback(Handler handler) { m_fallback = std::move(handler); }

    const QList<RecordedRequest>& requests() const { return m_requests; }
    /// The requests for one path (any method).
    QList<RecordedRequest> requestsTo(const QString& path) const;
    void clearRequests() { m_requests.clear(); }

Q_SIGNALS:
    /// After a request was recorded (its index in requests()).
    void received(int index);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    struct Rule {
        QByteArray method;
        QString path;
        DeferredHandler handler;
    };
    const Rule* find(const QByteArray& method, const QString& path) const;

    QList<Rule> m_rules;
    Handler m_fallback;
    QList<RecordedRequest> m_requests;
    quint16 m_port = 0;
    bool m_tls = false;
};

} // namespace zqv::test
