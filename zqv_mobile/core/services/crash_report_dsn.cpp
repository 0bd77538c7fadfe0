/*
 * Splits a data-source name into the endpoint for reports, the public key and the project id, and
 * gives nullopt as soon as one part fails its check.
 */
#include "core/services/crash_report_dsn.h"

#include "core/network/web_address.h"

#include <QRegularExpression>

namespace zqv {

std::optional<CrashReportDsn> CrashReportDsn::parse(const QString& dsn)
{
    const QUrl url(dsn.trimmed(), QUrl::StrictMode);
    if (!isPrivateWebAddress(url) || url.userName().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();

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
