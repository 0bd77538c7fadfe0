#include "core/services/crash_report_dsn.h"

#include <QHostAddress>
#include <QRegularExpression>

namespace zqv {

namespace {

bool isLoopback(const QString& host)
{
    if (host.compare(u"localhost", Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

std::optional<CrashReportDsn> CrashReportDsn::parse(const QString& dsn)
{
    const QUrl url(dsn.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || url.userName().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != u"https" && !(scheme == u"http" && isLoopback(url.host())))
        return std::nullopt;

    QString path = url.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return std::nullopt;
    const QString projectId = path.mid(slash + 1);
    static const QRegularExpression projectPattern(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (!projectPattern.match(projectId).hasMatch())
        return std::nullopt;

    QUrl endpoint;
    endpoint.setScheme(scheme);
    endpoint.setHost(url.host());
    endpoint.setPort(url.port());
    endpoint.setPath(
        path.left(slash) + QStringLiteral("/api/") + projectId + QStringLiteral("/store/"));
    return CrashReportDsn { endpoint, url.userName(), projectId };
}

} // namespace zqv
