/*
 * Decides what a drug's gene tab shows by testing the account and the page stack in a fixed order,
 * the first match winning. For QML, the authentication map is first reduced to the few facts the
 * decision needs, and the result is returned as a string. The remaining functions split diplotypes
 * and supply a text line and a link.
 */
#include "features/drugs/presentation/widgets/drug_gene_tab_rules.h"

#include "constants/user_types.h"
#include "core/models/app_settings.h"
#include "features/auth/data/models/account/account.h"
#include "features/diseases/presentation/screens/disease_details/disease_gene_display.h"

#include <QUrl>

namespace zqv {

DrugGeneTabCase drugGeneTabCase(const GeneTabAccount& account, const QStringList& stackPageNames)
{
    if (account.guest)
        return DrugGeneTabCase::guest;
    if (!account.signedIn)
        return DrugGeneTabCase::nothing;
    const bool patient = account.userType == QLatin1String(UserTypes::patient);
    // Comes before the all-patients test, so a non-patient with both DrugsScreenRoute and
    // PatientsRouter in the stack gets patientsOnly.
    if (!patient && stackPageNames.contains(QStringLiteral("DrugsScreenRoute")))
        return DrugGeneTabCase::patientsOnly;
    // A patient with an empty sku falls through and ends at wrapperOnly unless the all-patients
    // test below holds.
    if (patient && !account.sku.isEmpty())
        return DrugGeneTabCase::genes;
    if (account.canSeeAllPatients && stackPageNames.contains(QStringLiteral("PatientsRouter")))
        return DrugGeneTabCase::genes;
    return DrugGeneTabCase::wrapperOnly;
}

QStringList diplotypeSides(const QString& diplotype)
{
    const QStringList parts = diplotype.split(u'/');
    return { parts.value(0), parts.value(1) };
}

QString DrugGeneTabRules::tabCase(
    const QVariantMap& authState, const QStringList& stackPageNames) const
{
    const QString state = authState.value(QStringLiteral("case")).toString();
    const QVariantMap accountMap = authState.value(QStringLiteral("account")).toMap();
    // Only userType is filled in, so canSeeAllPatients() answers from that and the defaults of
    // Account.
    Account account;
    account.userType = accountMap.value(QStringLiteral("userType")).toString();
    // Initialized by position: signedIn, guest, userType, sku, canSeeAllPatients. The first two
    // are both bool, so swapping them would still compile. A state other than these two strings
    // leaves both false.
    const GeneTabAccount asked { state == QLatin1String("authenticated"),
        state == QLatin1String("unauthenticated"), account.userType,
        accountMap.value(QStringLiteral("sku")).toString(), account.canSeeAllPatients() };
    switch (drugGeneTabCase(asked, stackPageNames)) {
    case DrugGeneTabCase::nothing:
        return QStringLiteral("nothing");
    case DrugGeneTabCase::guest:
        return QStringLiteral("guest");
    case DrugGeneTabCase::patientsOnly:
        return QStringLiteral("patientsOnly");
    case DrugGeneTabCase::genes:
        return QStringLiteral("genes");
    case DrugGeneTabCase::wrapperOnly:
        break;
    }
    return QStringLiteral("wrapperOnly");
}

QString DrugGeneTabRules::variantsLine(int phenotypes) const
{
    return variantsIdentifiedLine(phenotypes);
}

QUrl DrugGeneTabRules::fdaTable() const
{
    // The path brings its own leading slash, so a site ending in one would give a double slash.
    return QUrl(appSettings().sites.fda
        + QStringLiteral("/medical-devices/precision-medicine/table-pharmacogenetic-associations"));
}

} // namespace zqv

#include "moc_drug_gene_tab_rules.cpp"
