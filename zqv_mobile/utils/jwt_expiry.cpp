/*
 * Reads the expiry from a token's payload and compares it with a given time. Only the middle part
 * is decoded; the other two are just counted. jwtExpiry returns none at the first step that fails,
 * and isJwtExpired turns that none into true.
 */
#include "utils/jwt_expiry.h"
#include "core/models/json_text.h"

#include <QByteArray>
#include <boost/json.hpp>
#include <cmath>

namespace zqv {

std::optional<QDateTime> jwtExpiry(const QString& token)
{
    const QStringList parts = token.split(u'.');
    if (parts.size() != 3 || parts[1].isEmpty())
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(parts[1].toLatin1(),
        QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    boost::system::error_code ec;
    const auto payload = parseJsonText(
        std::string_view(decoded.decoded.constData(), std::size_t(decoded.decoded.size())), ec);
    if (ec || !payload.is_object())
        return std::nullopt;
    const auto* exp = payload.as_object().if_contains("exp");
    if (!exp || !exp->is_number())
        return std::nullopt;
    // NumericDate may carry a fraction of a second.
    const double seconds = exp->template to_number<double>();
    // The bound keeps the milliseconds within qint64: 1e14 seconds are 1e17 ms, and the type holds
    // about 9.2e18.
    if (!std::isfinite(seconds) || std::abs(seconds) > 1e14)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(qint64(std::floor(seconds * 1000.0)), Qt::UTC);
}

bool isJwtExpired(const QString& token, const QDateTime& now)
{
    const auto expiry = jwtExpiry(token);
    return !expiry || now > *expiry;
}

} // namespace zqv
