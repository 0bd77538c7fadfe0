#pragma once

#include "core/services/crash_report_dsn.h"
#include "core/services/crash_reporter.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QQueue>
#include <chrono>
#include <memory>

class QNetworkAccessManager;

namespace zqv {

class Completion;

/// Our own client of the crash-reporting service. Reports are queued and POSTed one after
/// the other as JSON events (see docs/crash-reporting.md) to the endpoint of the DSN; with
/// no (or an unusable) DSN they are only logged. A delivery that gets no answer within the
/// delivery time-out is given up; a failed one is logged and dropped; nothing is retried.
class CrashReportClient : public QObject, public CrashReporter {
    Q_OBJECT
public:
    static constexpr int maxBreadcrumbs = 50;
    static constexpr int maxFrames = 24;
    static constexpr std::chrono::milliseconds defaultDeliveryTimeout { 30000 };

    /// `network`: the application's network manager; when null the client makes its own.
    explicit CrashReportClient(
        const QString& dsn, QNetworkAccessManager* network = nullptr, QObject* parent = nullptr);
    ~CrashReportClient() override;

    bool isEnabled() const { return m_dsn.has_value(); }
    /// How long one delivery may wait for the service's answer.
    void setDeliveryTimeout(std::chrono::milliseconds timeout) { m_deliveryTimeout = timeout; }
    /// Whether no report is queued or on its way.
    bool isIdle() const { return !m_draining; }
    const std::optional<CrashReportDsn>& dsn() const { return m_dsn; }

    QCoro::Task<void> captureException(CrashReport report) override;
    void addNavigationBreadcrumb(QString routeName) override;

private:
    struct Breadcrumb {
        QDateTime timestamp;
        QString routeName;
    };
    struct Pending;

    /// The JSON event of a report with the breadcrumbs recorded before it. Safe on any thread.
    static QByteArray eventOf(
        const CrashReport& report, const QList<Breadcrumb>& crumbs, const QDateTime& madeAt);
    QCoro::Task<void> drain();
    QCoro::Task<void> post(QByteArray event, std::chrono::milliseconds timeout);

    std::optional<CrashReportDsn> m_dsn;
    QNetworkAccessManager* m_network;
    QList<Breadcrumb> m_breadcrumbs;
    QQueue<std::shared_ptr<Pending>> m_queue;
    bool m_draining = false;
    std::chrono::milliseconds m_deliveryTimeout = defaultDeliveryTimeout;
};

} // namespace zqv
