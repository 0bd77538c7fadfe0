/*
 * Sends crash reports to a Sentry endpoint, one at a time. A capture queues its report with a copy
 * of the breadcrumbs and waits; if no drain is running it starts one, which takes the queue in
 * order. For each entry the event is built on a worker thread, posted and then marked delivered,
 * which releases the waiting capture. A failed post is logged and not retried. Without a usable
 * data-source name a capture only logs.
 */
#include "core/services/crash_report_client.h"

#include "core/network/completion.h"

#include <QCoroFuture>
#include <QCoroNetworkReply>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>
#include <boost/json.hpp>

namespace zqv {

namespace {

boost::json::string jsonString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return boost::json::string(
        boost::json::string_view(utf8.constData(), std::size_t(utf8.size())));
}

QString timestampText(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

QString addressText(const boost::stacktrace::frame& frame)
{
    return QStringLiteral("0x%1").arg(quintptr(frame.address()), 0, 16);
}

QString releaseName()
{
    return QStringLiteral("corvantis-mobile@" ZQV_VERSION "+" ZQV_BUILD_NUMBER);
}

} // namespace

// Held by shared pointer from the waiting capture as well as from the queue or the drain, so it
// lasts until the last of them lets go.
struct CrashReportClient::Pending {
    CrashReport report;
    QList<Breadcrumb> breadcrumbs; ///< as they were when the report was made
    QDateTime madeAt;
    Completion delivered;
};

CrashReportClient::CrashReportClient(
    const QString& dsn, QNetworkAccessManager* network, QObject* parent)
    : QObject(parent)
    , m_dsn(CrashReportDsn::parse(dsn))
    , m_network(network)
{
    // A manager made here is a child of the client and ends with it; one passed in keeps its
    // owner.
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    // An empty name turns sending off without a warning; only text that does not parse is
    // reported.
    if (!m_dsn && !dsn.trimmed().isEmpty())
        qWarning()
            << "Crash reporting: the data-source name is not usable; reports are only logged";
}

CrashReportClient::~CrashReportClient() = default;

void CrashReportClient::addNavigationBreadcrumb(QString routeName)
{
    m_breadcrumbs.append({ QDateTime::currentDateTimeUtc(), std::move(routeName) });
    while (m_breadcrumbs.size() > maxBreadcrumbs)
        m_breadcrumbs.removeFirst();
}

// Works from its arguments alone, because drain runs it on a worker thread while navigation may go
// on adding breadcrumbs to the client.
QByteArray CrashReportClient::eventOf(
    const CrashReport& report, const QList<Breadcrumb>& crumbs, const QDateTime& madeAt)
{
    namespace json = boost::json;
    json::array frames;
    // Innermost first in the trace; the event lists the outermost call first.
    const std::size_t count = std::min<std::size_t>(report.trace.size(), maxFrames);
    // The test comes before the decrement takes effect in the body, so an unsigned index can count
    // down to 0: a count of 3 visits 2, 1, 0. When the trace is longer than maxFrames, the
    // outermost calls are left out.
    for (std::size_t i = count; i-- > 0;) {
        const boost::stacktrace::frame& frame = report.trace[i];
        json::object entry;
        entry["instruction_addr"] = jsonString(addressText(frame));
        // Names only: each lookup of a source line costs another addr2line run.
        entry["function"] = jsonString(QString::fromStdString(frame.name()));
        frames.push_back(std::move(entry));
    }

    json::object exception;
    exception["type"] = jsonString(report.errorType);
    exception["value"] = jsonString(report.message);
    exception["stacktrace"] = json::object { { "frames", std::move(frames) } };

    json::array breadcrumbs;
    for (const Breadcrumb& crumb : crumbs) {
        breadcrumbs.push_back(json::object {
            { "timestamp", jsonString(timestampText(crumb.timestamp)) },
            { "type", "navigation" },
            { "category", "navigation" },
            { "data", json::object { { "to", jsonString(crumb.routeName) } } },
        });
    }

    json::object event;
    // Id128 gives 32 hex digits without braces or dashes.
    event["event_id"] = jsonString(QUuid::createUuid().toString(QUuid::Id128));
    event["timestamp"] = jsonString(timestampText(madeAt));
    event["platform"] = "native";
    event["level"] = "error";
    event["logger"] = "zqv";
    event["release"] = jsonString(releaseName());
    event["exception"] = json::object { { "values", json::array { std::move(exception) } } };
    event["breadcrumbs"] = json::object { { "values", std::move(breadcrumbs) } };
    return QByteArray::fromStdString(json::serialize(event));
}

QCoro::Task<void> CrashReportClient::captureException(CrashReport report)
{
    if (!m_dsn) {
        // Addresses only: resolving names is slow, and this branch runs on the calling thread.
        QStringList addresses;
        for (const auto& frame : report.trace)
            addresses.append(addressText(frame));
        qWarning().noquote() << "Crash report (not sent, no data-source name):" << report.errorType
                             << report.message << "at" << addresses.join(u' ');
        co_return;
    }
    auto pending = std::make_shared<Pending>();
    pending->report = std::move(report);
    // Copied now, so navigation that happens while the report waits in the queue does not appear
    // in it.
    pending->breadcrumbs = m_breadcrumbs;
    pending->madeAt = QDateTime::currentDateTimeUtc();
    m_queue.enqueue(pending);
    // The call runs up to its first suspension and sets m_draining on the way, so captures made
    // meanwhile only enqueue. It is not awaited, because this caller waits for its own report
    // alone.
    if (!m_draining)
        drain();
    co_await pending->delivered.wait();
}

QCoro::Task<void> CrashReportClient::drain()
{
    const QPointer<CrashReportClient> self(this);
    m_draining = true;
    while (!m_queue.isEmpty()) {
        const std::shared_ptr<Pending> next = m_queue.dequeue();
        // Naming the frames runs a tool per frame: that happens off the UI thread.
        auto building
            = QtConcurrent::run([report = next->report, crumbs = next->breadcrumbs,
                                    at = next->madeAt] { return eventOf(report, crumbs, at); });
        const QByteArray event = co_await std::move(building);
        auto delivery = post(event, m_deliveryTimeout);
        co_await std::move(delivery);
        // Reached after a failed post too, since post logs a failed delivery and returns:
        // delivered means dealt with, not accepted.
        next->delivered.complete();
        if (!self)
            co_return; // the client ended while the report was on its way
    }
    m_draining = false;
}

QCoro::Task<void> CrashReportClient::post(QByteArray event, std::chrono::milliseconds timeout)
{
    QNetworkRequest request(m_dsn->endpoint);
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("X-Sentry-Auth",
        "Sentry sentry_version=7, sentry_client=corvantis-mobile/" ZQV_VERSION ", sentry_key="
            + m_dsn->publicKey.toUtf8());
    // A redirect is not followed, so the key header goes to the configured endpoint alone; a 302
    // falls to the status check and is logged as not delivered.
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Guarded: the network manager may end first and take the reply with it.
    const QPointer<QNetworkReply> reply = m_network->post(request, event);
    // Locals, not temporaries of the co_await: g++ 12 destroys some of those twice.
    auto awaitable = qCoro(reply.data());
    auto finishing = awaitable.waitForFinished(timeout);
    const bool answered = co_await std::move(finishing);
    if (!reply)
        co_return;
    // Deletion waits for the event loop, so the reply can still be used below.
    reply->deleteLater();
    if (!answered) {
        // A service that accepts the connection and never answers holds up no later report.
        reply->abort();
        qWarning().noquote() << "Crash report not delivered: no answer in time";
        co_return;
    }
    // Without an HTTP answer, as with a refused connection, the attribute is unset and status is
    // 0, which fails the range check and logs the network error text.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299)
        qWarning().noquote() << "Crash report not delivered:"
                             << (status ? QStringLiteral("status %1").arg(status)
                                        : reply->errorString());
}

} // namespace zqv

#include "moc_crash_report_client.cpp"
