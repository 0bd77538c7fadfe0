/*
 * Decides which links the application acts on and what they ask for. deepLinkRequest checks scheme
 * and host, cuts the path into decoded segments and reads the values from its end. The accepted
 * hosts come from the settings JSON, which appLinkHosts reads from the compiled-in resource; if
 * that cannot be opened or parsed, the list is empty and every link is refused.
 */
#include "core/blocs/deep_link/deep_link_parser.h"

#include <QFile>
#include <boost/json.hpp>

namespace zqv {

namespace {

const QLatin1StringView resetPrefix("/reset-password");
const QLatin1StringView confirmPrefix("/api/v1/accounts/confirm-email");
constexpr qsizetype confirmPrefixSegments = 4; // api, v1, accounts, confirm-email

} // namespace

std::optional<DeepLinkState> deepLinkRequest(const QUrl& uri, const QStringList& hosts)
{
    if (!uri.isValid() || uri.scheme() != QLatin1String("https"))
        return std::nullopt;
    // The comparison is case-sensitive and lowers only the link's side, so `hosts` must already be
    // in lower case.
    if (!hosts.contains(uri.host(QUrl::FullyDecoded).toLower()))
        return std::nullopt;

    // Split the encoded path, then decode each segment: an escaped "/" stays in its segment.
    const QString path = uri.path(QUrl::FullyEncoded);
    QStringList segments;
    const auto parts = QStringView(path).split(u'/');
    for (qsizetype i = 1; i < parts.size(); ++i) // the leading "/" gives no segment
        segments.append(QUrl::fromPercentEncoding(parts[i].toUtf8()));
    // "/reset-password/7/abc/" splits into "", "reset-password", "7", "abc", ""; the loop skips
    // the first and this drops the last, leaving n = 3.
    if (!segments.isEmpty() && segments.last().isEmpty())
        segments.removeLast(); // the closing "/" the links end with

    const qsizetype n = segments.size();
    if (path.startsWith(resetPrefix)) {
        // ".../<uid>/<token>", both after the first segment.
        if (n < 3)
            return std::nullopt;
        // Counted from the end, so segments in between are ignored: "/reset-password/x/7/abc" also
        // gives uid "7" and token "abc".
        const QString uid = segments[n - 2];
        const QString token = segments[n - 1];
        if (uid.isEmpty() || token.isEmpty())
            return std::nullopt;
        return ForgotPasswordRequested { token, uid };
    }
    if (path.startsWith(confirmPrefix)) {
        // With four segments or fewer the last one belongs to the prefix, and "confirm-email"
        // itself would be taken for the key.
        if (n <= confirmPrefixSegments)
            return std::nullopt;
        const QString key = segments[n - 1];
        if (key.isEmpty())
            return std::nullopt;
        return EmailConfirmationRequested { key };
    }
    return std::nullopt;
}

QStringList linkHostsFromSettings(const QByteArray& settingsJson)
{
    QStringList hosts;
    boost::system::error_code error;
    const auto value = boost::json::parse(
        std::string_view(settingsJson.constData(), std::size_t(settingsJson.size())), error);
    if (error || !value.is_object())
        return hosts;
    const auto& root = value.as_object();
    const auto addHost = [&](const boost::json::value& v, bool isOrigin) {
        if (!v.is_string())
            return;
        const QString text
            = QString::fromUtf8(v.as_string().data(), qsizetype(v.as_string().size()));
        const QString host = isOrigin ? QUrl(text).host().toLower() : text.trimmed().toLower();
        if (!host.isEmpty() && !hosts.contains(host))
            hosts.append(host);
    };
    if (const auto* origins = root.if_contains("apiOrigins"); origins && origins->is_object())
        for (const auto& [key, origin] : origins->as_object())
            addHost(origin, true);
    if (const auto* links = root.if_contains("linkHosts"); links && links->is_array())
        for (const auto& host : links->as_array())
            addHost(host, false);
    return hosts;
}

QStringList appLinkHosts()
{
    QFile file(QStringLiteral(":/config/settings.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return linkHostsFromSettings(file.readAll());
}

} // namespace zqv
