#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <boost/json.hpp>
#include <functional>

namespace zqv::sample {

/// One request as a handler sees it: the path with its doubled slashes reduced, the
/// captures of the route's pattern, the query and the body.
struct Request {
    QByteArray method;
    QString path;
    QStringList captures;
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray header(QByteArrayView name) const;
    /// The body as JSON; null when it is none.
    boost::json::value json() const;
    qint64 number(int capture) const { return captures.value(capture).toLongLong(); }
    QString queryText(const QString& key) const;
};

struct Response {
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;

    static Response json(const boost::json::value& value, int status = 200);
    static Response detail(const char* text, int status);
    static Response notFound() { return detail("Not found.", 404); }
    static Response bytes(QByteArray body, QByteArray contentType);
};

/// One page of `rows` as the paged listings answer it ("count", "next" and "previous" as links
/// to the neighbouring pages or null, "results"), by the query's "page_size" (`defaultSize`
/// when absent; 0 gives every row) and "page".
Response pageOf(const Request& request, const boost::json::array& rows, qint64 defaultSize);

/// The loopback HTTP server of the sample back end: routes by method and a pattern over the
/// whole path, each to one handler.
class WorldServer : public QAbstractHttpServer {
    Q_OBJECT

public:
    using Handler = std::function<Response(const Request&)>;

    explicit WorldServer(QObject* parent = nullptr);

    bool start(quint16 port);
    quint16 port() const { return m_port; }
    QString baseUrl() const;

    /// `pattern` is a regular expression matched against the whole path.
    void route(const QByteArray& method, const QString& pattern, Handler handler);

    /// The answer of the route that takes the request (404 "Not found." when none does):
    /// what the server sends, for a request that reached this world some other way.
    Response answer(const QByteArray& method, const QUrl& url,
        const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& body) const;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    struct Route {
        QByteArray method;
        QRegularExpression pattern;
        Handler handler;
    };
    QList<Route> m_routes;
    quint16 m_port = 0;
};

} // namespace zqv::sample
