#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace zqv {

/// Where crash reports go, read from the data-source name "https://<publicKey>@<host>[:port]
/// [/<prefix>]/<projectId>": reports are POSTed to
/// "https://<host>[:port][/<prefix>]/api/<projectId>/store/" with the public key in the
/// "X-Sentry-Auth" header. Plain http is accepted for a loopback host only.
struct CrashReportDsn {
    QUrl endpoint;
    QString publicKey;
    QString projectId;

    /// None for an empty or malformed name.
    static std::optional<CrashReportDsn> parse(const QString& dsn);

    bool operator==(const CrashReportDsn&) const = default;
};

} // namespace zqv
