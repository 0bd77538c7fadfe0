#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace zqv {

/// The colour of a clinical significance score: red above 0.75, amber above 0.35, else green
/// (also for a score that is no number).
QColor significanceColor(double score);
/// The colour of a protein function impairment score: red above 0.85 up to 1, amber from
/// 0.35 to 0.85, yellow from 0 to below 0.35, black for anything else.
QColor impairmentColor(double score);

/// One allele of the patient's genotype beside the reference allele at the same position.
struct StandartPatientGenotype {
    QString patient;
    QString standard;
};

/// The patient's alleles paired by position with the reference ones (both genotypes split at
/// "/"); a patient allele without a reference one is paired with the empty text.
QList<StandartPatientGenotype> patientAlleles(
    const QString& standardGenotype, const QString& patientGenotype);

/// "1 Variant Identified", "3 Variants Identified": the title over a patient's variants.
QString variantsIdentifiedLine(int variants);

/// An allele or genotype as the variant row draws it: "-" as a non-breaking hyphen.
QString unbreakable(const QString& allele);

/// What the gene page shows that is more than layout, for QML.
class DiseaseGeneDisplay : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DiseaseGeneDisplay(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    Q_INVOKABLE QColor significanceColor(double score) const
    {
        return zqv::significanceColor(score);
    }
    Q_INVOKABLE QColor impairmentColor(double score) const { return zqv::impairmentColor(score); }
    Q_INVOKABLE QString reviewLevel(const QString& reviewStatus) const;
    /// The reference genotype without its "/", hyphens unbreakable.
    Q_INVOKABLE QString standardAlleles(const QString& standardGenotype) const;
    /// [{ "allele", "matches" }] per allele of the patient, in order.
    Q_INVOKABLE QVariantList patientAlleles(
        const QString& standardGenotype, const QString& patientGenotype) const;
    /// The distinct genes of the variants (maps with "gene"), in order of first appearance,
    /// separated by ", ".
    Q_INVOKABLE QString genes(const QVariantList& variants) const;
    /// The variant with the highest clinical significance score (the first of equals); an
    /// empty map when there is none.
    Q_INVOKABLE QVariantMap strongestVariant(const QVariantList& variants) const;
    Q_INVOKABLE QString countLine(int variants) const { return variantsIdentifiedLine(variants); }
    /// "Personal", "Family", both joined by ", ", or "No History".
    Q_INVOKABLE QString historyLine(bool medicalHistory, bool familyHistory) const;
    /// A classification as the page shows it: underscores to blanks, every word capitalised.
    Q_INVOKABLE QString humanised(const QString& text) const;

    /// The outside pages of a variant, on the sites of the settings.
    Q_INVOKABLE QUrl dbSnpPage(const QString& rsnumber) const;
    Q_INVOKABLE QUrl varsomePage(const QString& rsnumber) const;
    Q_INVOKABLE QUrl clinVarPage(const QString& clinvarId) const;
};

} // namespace zqv
