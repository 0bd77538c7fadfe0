/*
 * Holds the small decisions behind the shared widgets as free functions, with ZqvKit as their
 * entry point from QML. Most work on plain values alone; the page lookups walk the live item tree
 * and ask the router. The drawer's path is the longest: ZqvKit turns the QML state map into a
 * phase and a DrawerAccount, the free drawerEntries picks the entries, and these go back to QML as
 * maps.
 */
#include "shared/widgets/kit_rules.h"

#include "features/auth/data/models/account/account.h"

#include <QQuickItem>
#include <QTextBoundaryFinder>
#include <QUrl>

namespace zqv {

// "Mia" and "Lee" give "ML", "Mia" alone gives "Mi", and "Lee" as the last name alone gives "L".
// Two empty names give an empty string.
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

// "a.png?v=1" and "a.png?v=2" share the key "a.png", so a change in the query alone does not make
// a new cache entry.
QString imageCacheKey(const QString& url)
{
    const qsizetype query = url.indexOf(QLatin1Char('?'));
    return query < 0 ? url : url.left(query);
}

bool isNetworkImageUrl(const QString& url)
{
    // Strict mode rejects a malformed address instead of repairing it. The host is checked as
    // well, since "http:/a.png" has the right scheme but names no server.
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && !parsed.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

RoutePage* routePageOf(const QQuickItem* item)
{
    // The walk starts at the item itself. An item may have a "page" property of another type, such
    // as the int of PdfPageView; that converts to null here and the walk goes on upwards.
    for (const QQuickItem* up = item; up; up = up->parentItem())
        if (auto* page = up->property("page").value<RoutePage*>())
            return page;
    return nullptr;
}

// False when the item stands on no page, or when its page has no router: only a page missing from
// its own router's list counts as dropped.
bool isOnDroppedPage(const QQuickItem* item)
{
    RoutePage* page = routePageOf(item);
    return page && page->router() && !page->router()->pages().contains(page);
}

QString breakAnywhere(const QString& text)
{
    static const QChar zeroWidthSpace(0x200B);
    QString out;
    // Upper bound, reached when each unit is its own cluster: "ab" becomes five units, two letters
    // and three spaces. A cluster of several units, such as a letter with a combining accent,
    // stays whole. Empty text gives a single space.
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

// The order of the appends is the order on screen. A patient with a patientId gets seven entries,
// from home to logout; without the id the watchlists entry is left out and six remain.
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
    // Both branches open the same route and differ only in the label. The permissions are tested
    // first, so they win over the user type; an account with neither gets no home entry.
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
    // The watchlist route takes the patient's id in its fields, so the entry needs an id as well
    // as the user type.
    if (patient && account.patientId)
        entries.append({ QStringLiteral("visibility"), QStringLiteral("drawer.watchlists"),
            QStringLiteral("WatchlistRoute"), QStringLiteral("watchlists"), false,
            { { QStringLiteral("patientId"), *account.patientId } } });
    entries.append({ QStringLiteral("person"), QStringLiteral("ACCOUNT"),
        QStringLiteral("DeleteAccountRoute"), QStringLiteral("account") });
    // Has no route or path; the last value sets the logout flag, by which it is told from the
    // route entries.
    entries.append(
        { QStringLiteral("logout"), QStringLiteral("drawer.logout"), QString(), QString(), true });
    return entries;
}

bool isRouteSelected(const QStringList& matchedPathsNearestFirst, const QString& path)
{
    // Only membership counts here: a match at any depth selects the entry, and the paths must be
    // equal in full.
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
    // An unknown type is shown under its raw name.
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

QVariantList ZqvKit::drawerEntries(const QVariantMap& authState) const
{
    const QString phase = authState.value(QStringLiteral("case")).toString();
    // Any other phase, a missing "case" included, counts as Initial and so yields an empty drawer.
    const DrawerAuth auth = phase == QLatin1String("authenticated") ? DrawerAuth::SignedIn
        : phase == QLatin1String("unauthenticated")                 ? DrawerAuth::SignedOut
                                                                    : DrawerAuth::Initial;
    // The account's own rules decide, from the fields they read.
    const QVariantMap view = authState.value(QStringLiteral("account")).toMap();
    // Only userType and patients are filled in. If the account's permission rules come to read
    // another field, it must be copied here too, or they will see its default.
    Account account;
    account.userType = view.value(QStringLiteral("userType")).toString();
    for (const QVariant& id : view.value(QStringLiteral("patients")).toList())
        account.patients.append(id.toLongLong());
    const DrawerAccount drawer { account.userType, account.canSeeAllPatients(),
        account.canSeeAssignedPatients(), account.patientId() };
    QVariantList out;
    // The qualifier is needed: inside this method the plain name finds the member, which hides the
    // free function.
    for (const DrawerEntry& e : zqv::drawerEntries(auth, drawer))
        out.append(
            QVariantMap { { QStringLiteral("icon"), e.icon }, { QStringLiteral("label"), e.label },
                { QStringLiteral("route"), e.route }, { QStringLiteral("path"), e.path },
                { QStringLiteral("logout"), e.logout }, { QStringLiteral("fields"), e.fields } });
    return out;
}

} // namespace zqv

#include "moc_kit_rules.cpp"
