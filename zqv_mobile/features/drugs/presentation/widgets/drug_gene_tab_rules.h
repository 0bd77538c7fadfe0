#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace zqv {

/// What the "Gene" tab of a drug shows, from the account and from the pages that led to the
/// drug.
enum class DrugGeneTabCase {
    nothing, ///< neither signed in nor a guest (the sign-in is being checked)
    guest, ///< the sign-in invitation
    patientsOnly, ///< a clinician from the catalogue: gene data exists only for patients
    genes, ///< the patient's genes for the drug, behind the patient data wrapper
    wrapperOnly, ///< the patient data wrapper around nothing
};

/// The account as far as the tab asks. `userType` "Patient" with a non-empty `sku` is a
/// patient with a test kit.
struct GeneTabAccount {
    bool signedIn = false;
    bool guest = false;
    QString userType;
    QString sku;
    bool canSeeAllPatients = false;
};

DrugGeneTabCase drugGeneTabCase(const GeneTabAccount& account, const QStringList& stackPageNames);

/// The diplotype's two sides as the phenotype row draws them: before the first "/" and after
/// it, up to a second "/"; a diplotype without "/" is all first side.
QStringList diplotypeSides(const QString& diplotype);

/// The tab's rules for QML.
class DrugGeneTabRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DrugGeneTabRules(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    /// "nothing", "guest", "patientsOnly", "genes" or "wrapperOnly", for the authentication
    /// state as QML sees it (its "case" and "account") and the names of the router's pages.
    Q_INVOKABLE QString tabCase(
        const QVariantMap& authState, const QStringList& stackPageNames) const;
    Q_INVOKABLE QStringList diplotypeSides(const QString& diplotype) const
    {
        return zqv::diplotypeSides(diplotype);
    }
    Q_INVOKABLE QString variantsLine(int phenotypes) const;
    /// The FDA's table of pharmacogenetic associations, on the FDA site of the settings.
    Q_INVOKABLE QUrl fdaTable() const;
};

} // namespace zqv
