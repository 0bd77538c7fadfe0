/*
 * Reads the build's settings from JSON and hands them out only after they pass the address rules.
 * appSettings loads the compiled-in file through loadSettingsFile, which passes the bytes to
 * parseSettings; that decodes them and then runs check. Decoding errors and broken rules both come
 * out as SettingsError with the key, so a caller has one type to catch. isAllowedOrigin applies
 * the same origin rule to a single text but answers with a bool.
 */
#include "core/models/app_settings.h"

#include "core/errors/settings_error.h"
#include "core/network/web_address.h"

#include <QFile>
#include <QUrl>

namespace zqv {

namespace {

// How much an address may carry: Origin nothing after the host, Page also a path, query or
// fragment, WithUserInfo a user part before the host as well.
enum class Shape { Origin, Page, WithUserInfo };

// A web address we may open or talk to: HTTPS, or plain HTTP to this machine only, so that
// nothing of the user's leaves the device unencrypted.
bool isAllowedWebAddress(const QString& text, Shape shape)
{
    // Surrounding blanks are refused, not trimmed, because the caller keeps the text as it was
    // given.
    if (text.isEmpty() || text.trimmed() != text)
        return false;
    const QUrl url(text, QUrl::StrictMode);
    if (!isPrivateWebAddress(url))
        return false;
    if (shape != Shape::WithUserInfo && !url.userInfo().isEmpty())
        return false;
    // A lone trailing slash already makes the path "/" and fails, so a path beginning with a slash
    // can be appended to an accepted origin without doubling it.
    if (shape == Shape::Origin)
        return url.path().isEmpty() && !url.hasQuery() && !url.hasFragment();
    return true;
}

void checkOrigin(const QString& key, const QString& value)
{
    if (!isAllowedWebAddress(value, Shape::Origin))
        throw SettingsError(key,
            QStringLiteral("must be an HTTPS origin (scheme and host, "
                           "nothing after the host), or plain HTTP on a "
                           "loopback host"));
}

void checkPage(const QString& key, const QString& value)
{
    if (!isAllowedWebAddress(value, Shape::Page))
        throw SettingsError(key,
            QStringLiteral("must be an HTTPS address, or plain HTTP on a "
                           "loopback host"));
}

void check(const AppSettings& s)
{
    checkOrigin(QStringLiteral("apiOrigins.production"), s.apiOrigins.production);
    checkOrigin(QStringLiteral("apiOrigins.demo"), s.apiOrigins.demo);
    checkOrigin(QStringLiteral("apiOrigins.demoNext"), s.apiOrigins.demoNext);
    checkOrigin(QStringLiteral("apiOrigins.development"), s.apiOrigins.development);

    if (!s.crashReportDsn.isEmpty() && !isAllowedWebAddress(s.crashReportDsn, Shape::WithUserInfo))
        throw SettingsError(QStringLiteral("crashReportDsn"),
            QStringLiteral("must be empty or an HTTPS address, or plain HTTP "
                           "on a loopback host"));

    const QUrl support(s.links.support, QUrl::StrictMode);
    if (!support.isValid() || support.scheme() != QLatin1String("mailto")
        || !support.path().contains(u'@'))
        throw SettingsError(
            QStringLiteral("links.support"), QStringLiteral("must be a mailto: address"));
    checkPage(QStringLiteral("links.terms"), s.links.terms);
    checkPage(QStringLiteral("links.privacy"), s.links.privacy);
    checkPage(QStringLiteral("links.kitShop"), s.links.kitShop);

    const OutsideSites& sites = s.sites;
    // Walks the field table, so a site added there is checked too, under a key such as sites.ncbi.
    forEachField<OutsideSites>([&](const auto& f) {
        checkOrigin(QStringLiteral("sites.") + QString::fromUtf8(f.key), sites.*(f.member));
    });

    if (!s.telemedicinePhysicianEmail.contains(u'@'))
        throw SettingsError(QStringLiteral("telemedicinePhysicianEmail"),
            QStringLiteral("must be an e-mail address"));
}

} // namespace

bool isAllowedOrigin(const QString& text)
{
    return isAllowedWebAddress(text, Shape::Origin);
}

AppSettings parseSettings(const QByteArray& json)
{
    AppSettings settings;
    try {
        settings = fromJsonText<AppSettings>(json);
    } catch (const DecodingError& e) {
        // The decoder's message already says what is wrong at that key.
        const QString text = e.text();
        // Keeps what follows the last ": " and drops one closing parenthesis: "A (b: c)" becomes
        // "c". Text without that separator is kept whole.
        const qsizetype at = text.lastIndexOf(QStringLiteral(": "));
        const QString problem
            = at < 0 ? text : text.mid(at + 2).chopped(text.endsWith(u')') ? 1 : 0);
        throw SettingsError(e.path(), problem);
    }
    check(settings);
    return settings;
}

AppSettings loadSettingsFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SettingsError({}, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    return parseSettings(file.readAll());
}

const AppSettings& appSettings()
{
    // Initialised once even if threads race for the first call; the returned reference stays valid
    // until static objects are destroyed at exit.
    static const AppSettings settings = loadSettingsFile(QStringLiteral(":/config/settings.json"));
    return settings;
}

} // namespace zqv
