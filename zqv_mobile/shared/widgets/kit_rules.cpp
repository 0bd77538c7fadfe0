#include "shared/widgets/kit_rules.h"

#include <QQuickItem>
#include <QTextBoundaryFinder>
#include <QUrl>

namespace zqv {

QString userInitials(const QString& firstName, const QString& lastName)
{
    QString out;
    if (!firstName.isEmpty())
        out.append(firstName.at(0));
    if (!lastName.isEmpty())
        out.append(lastName.at(0));
    else if (firstName.size() >= 2)
        out.append(firstName.at(1));
    return out;
}

QString imageCacheKey(const QString& url)
{
    const qsizetype query = url.indexOf(QLatin1Char('?'));
    return query < 0 ? url : url.left(query);
}

bool isNetworkImageUrl(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && !parsed.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

RoutePage* routePageOf(const QQuickItem* item)
{
    for (const QQuickItem* up = item; up; up = up->parentItem())
        if (auto* page = up->property("page").value<RoutePage*>())
            return page;
    return nullptr;
}

bool isOnDroppedPage(const QQuickItem* item)
{
    RoutePage* page = routePageOf(item);
    return page && page->router() && !page->router()->pages().contains(page);
}

QString breakAnywhere(const QString& text)
{
    static const QChar zeroWidthSpace(0x200B);
    QString out;
    out.reserve(text.size() * 2 + 1);
    out.append(zeroWidthSpace);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        out.append(QStringView(text).mid(start, end - start));
        out.append(zeroWidthSpace);
        start = end;
    }
    return out;
}

QList<DrawerEntry> drawerEntries(DrawerAuth auth, const DrawerAccount& account)
{
    switch (auth) {
    case DrawerAuth::Initial:
        return {};
    case DrawerAuth::SignedOut:
        return {
            { QStringLiteral("login"), QStringLiteral("LOGIN"), QStringLiteral("SignInRoute"),
                QString() },
            { QStringLiteral("login"), QStringLiteral("SIGN UP"),
                QStringLiteral("CreateAccountRoute"), QStringLiteral("createaccount") },
        };
    case DrawerAuth::SignedIn:
        break;
    }
    const bool patient = account.userType == QLatin1String("Patient");
    QList<DrawerEntry> entries;
    if (account.canSeeAllPatients || account.canSeeAssignedPatients)
        entries.append({ QStringLiteral("home"), QStringLiteral("drawer.patient"),
            QStringLiteral("PatientsRouter"), QStringLiteral("patients") });
    else if (patient)
        entries.append({ QStringLiteral("home"), QStringLiteral("drawer.home"),
            QStringLiteral("PatientsRouter"), QStringLiteral("patients") });
    entries.append({ QStringLiteral("coronavirus_outlined"), QStringLiteral("drawer.disease"),
        QStringLiteral("DiseasesRoute"), QStringLiteral("diseases") });
    entries.append({ QStringLiteral("medication_sharp"), QStringLiteral("drawer.drugs"),
        QStringLiteral("DrugsScreenRoute"), QStringLiteral("drugs") });
    entries.append({ QStringLiteral("qr_code"), QStringLiteral("SCAN HISTORY"),
        QStringLiteral("ProductScanHistoryRoute"), QStringLiteral("scanhistory") });
    if (patient && account.hasPatientId)
        entries.append({ QStringLiteral("visibility"), QStringLiteral("drawer.watchlists"),
            QStringLiteral("WatchlistRoute"), QStringLiteral("watchlists") });
    entries.append({ QStringLiteral("person"), QStringLiteral("ACCOUNT"),
        QStringLiteral("DeleteAccountRoute"), QStringLiteral("account") });
    entries.append(
        { QStringLiteral("logout"), QStringLiteral("drawer.logout"), QString(), QString(), true });
    return entries;
}

bool isRouteSelected(const QStringList& matchedPathsNearestFirst, const QString& path)
{
    return matchedPathsNearestFirst.contains(path);
}

QString environmentLabel(const QString& type)
{
    if (type == QLatin1String("production"))
        return QStringLiteral("Production");
    if (type == QLatin1String("demo"))
        return QStringLiteral("Demo");
    if (type == QLatin1String("demonext"))
        return QStringLiteral("Demo Next");
    if (type == QLatin1String("dev"))
        return QStringLiteral("Development");
    if (type == QLatin1String("local"))
        return QStringLiteral("Local");
    return type;
}

QStringList selectableEnvironments(const QStringList& types)
{
    QStringList out;
    for (const QString& type : types)
        if (type != QLatin1String("local"))
            out.append(type);
    return out;
}

StackRouter* ZqvKit::routerOf(QQuickItem* item) const
{
    const RoutePage* page = routePageOf(item);
    return page ? page->router() : nullptr;
}

QVariantList ZqvKit::drawerEntries(const QString& auth, const QVariantMap& account) const
{
    const DrawerAuth phase = auth == QLatin1String("signedIn") ? DrawerAuth::SignedIn
        : auth == QLatin1String("signedOut")                   ? DrawerAuth::SignedOut
                                                               : DrawerAuth::Initial;
    const QVariant patientId = account.value(QStringLiteral("patientId"));
    const DrawerAccount a {
        account.value(QStringLiteral("userType")).toString(),
        account.value(QStringLiteral("canSeeAllPatients")).toBool(),
        account.value(QStringLiteral("canSeeAssignedPatients")).toBool(),
        patientId.isValid() && !patientId.isNull() && !patientId.toString().isEmpty(),
    };
    QVariantList out;
    for (const DrawerEntry& e : zqv::drawerEntries(phase, a))
        out.append(QVariantMap { { QStringLiteral("icon"), e.icon },
            { QStringLiteral("label"), e.label }, { QStringLiteral("route"), e.route },
            { QStringLiteral("path"), e.path }, { QStringLiteral("logout"), e.logout } });
    return out;
}

} // namespace zqv
