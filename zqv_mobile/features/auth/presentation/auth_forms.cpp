/*
 * Gives the account screens their outside links and opens them. A settings file that cannot be
 * read yields an empty URL, which openLink refuses as invalid.
 */
#include "features/auth/presentation/auth_forms.h"

#include "core/models/app_settings.h"

#include <QDesktopServices>

namespace zqv {

namespace {

// `link` is a pointer to member, so the three getters share one catch.
QUrl settingsLink(QString AppLinks::*link)
{
    try {
        return QUrl(appSettings().links.*link);
    } catch (const std::exception&) {
        return {}; // start-up has reported a bad settings file already
    }
}

} // namespace

AuthForms::AuthForms(QObject* parent)
    : QObject(parent)
{
}

AuthForms* AuthForms::create(QQmlEngine*, QJSEngine*)
{
    return new AuthForms;
}

QUrl AuthForms::termsUrl() const
{
    return settingsLink(&AppLinks::terms);
}

QUrl AuthForms::privacyUrl() const
{
    return settingsLink(&AppLinks::privacy);
}

QUrl AuthForms::supportUrl() const
{
    return settingsLink(&AppLinks::support);
}

bool AuthForms::openLink(const QUrl& url) const
{
    // QUrl lower-cases the scheme, so "HTTPS:" passes too; "http:" does not.
    if (!url.isValid() || (url.scheme() != u"https" && url.scheme() != u"mailto"))
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace zqv

#include "moc_auth_forms.cpp"
