#pragma once

#include "core/services/crash_reporter.h"
#include "core/services/crash_report_dsn.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QQueue>
#include <memory>

class QNetworkAccessManager;

namespace zqv {

class Completion;

/// Our own client of the crash-reporting service. Reports are queued and POSTed one after
/// the other as JSON events (see docs/crash-reporting.md) to the endpoint of the DSN; with
/// no (or an unusable) DSN they are only logged. A failed delivery is logged and dropped:
/// the client keeps no timers and retries nothing.
class CrashReportClient : public QObject, public CrashReporter {
    Q_OBJECT
public:
    static constexpr int maxBreadcrumbs = 50;
    static constexpr int maxFrames = 24;

    /// `network`: the application's network manager; when null the client makes its own.
    explicit CrashReportClient(const QString& dsn, QNetworkAccessManager* network = nullptr,
                               QObject* parent = nullptr);
    ~CrashReportClient() override;

    bool isEnabled() const { return m_dsn.has_value(); }
    const std::optional<CrashReportDsn>& dsn() const { return m_dsn; }

    QCoro::Task<void> captureException(CrashReport report) override;
    void addNavigationBreadcrumb(QString routeName) override;

    /// The JSON event of a report, with the breadcrumbs recorded so far.
    QByteArray eventOf(const CrashReport& report) const;

private:
    struct Pending;
    QCoro::Task<void> drain();
    QCoro::Task<void> post(QByteArray event);

    struct Breadcrumb {
        QDateTime timestamp;
        QString routeName;
    };

    std::optional<CrashReportDsn> m_dsn;
    QNetworkAccessManager* m_network;
    QList<Breadcrumb> m_breadcrumbs;
    QQueue<std::shared_ptr<Pending>> m_queue;
    bool m_draining = false;
};

} // namespace zqv
