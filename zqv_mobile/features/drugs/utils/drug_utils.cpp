/*
 * Builds label-search addresses, filters outside links and reads the patient id from the sign-in
 * state for the drug screens. The DrugUtils methods are thin, stateless entries for QML over the
 * free functions and shared models.
 */
#include "features/drugs/utils/drug_utils.h"

#include "core/models/app_settings.h"
#include "features/auth/data/models/account/account.h"
#include "features/drugs/data/models/display_names.h"

#include <QDesktopServices>

namespace zqv {

QUrl dailyMedSearchUrl(const QString& origin, const QString& name)
{
    // The name is encoded first because strict parsing does not repair stray characters, and a raw
    // "&" would start another query parameter.
    return QUrl(origin + QStringLiteral("/dailymed/search.cfm?labeltype=all&query=")
            + display_names::uriComponent(name),
        QUrl::StrictMode);
}

bool isBrowserLink(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == u"https" || url.scheme() == u"http");
}

QString DrugUtils::displayName(const QString& name) const
{
    return display_names::capitalizedWords(name);
}

QUrl DrugUtils::dailyMedUrl(const QString& name) const
{
    return dailyMedSearchUrl(appSettings().sites.dailymed, name);
}

QVariant DrugUtils::signedInPatientId(const QVariantMap& authState) const
{
    // A missing "case" reads as an empty string and so also gives undefined.
    if (authState.value(QStringLiteral("case")).toString() != u"authenticated")
        return {};
    // The account's own rule decides, from the fields it reads.
    const QVariantMap view = authState.value(QStringLiteral("account")).toMap();
    // Only the user type and patients are filled in, in their given order, since patientId() picks
    // the first patient.
    Account account;
    account.userType = view.value(QStringLiteral("userType")).toString();
    for (const QVariant& id : view.value(QStringLiteral("patients")).toList())
        account.patients.append(id.toLongLong());
    const std::optional<qint64> id = account.patientId();
    return id ? QVariant(*id) : QVariant();
}

bool DrugUtils::openLink(const QUrl& url) const
{
    if (!isBrowserLink(url))
        return false;
    QDesktopServices::openUrl(url);
    return true;
}

} // namespace zqv

#include "moc_drug_utils.cpp"
