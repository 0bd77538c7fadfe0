/*
 * Works out what the gene page shows about a patient's variants: colours for scores, alleles
 * compared by position, summary texts and links to outside pages. Free functions hold the colour
 * and allele rules on plain types; the QML object wraps them or reads variant maps passed in from
 * QML. It keeps no state of its own, so results depend on the arguments and, for links, on the
 * application settings.
 */
#include "features/diseases/presentation/screens/disease_details/disease_gene_display.h"

#include "core/models/app_settings.h"
#include "features/diseases/constants/review_level.h"
#include "utils/string_extentions.h"

#include <QVariantMap>
#include <cmath>

namespace zqv {

namespace {

// Written as 0xAARRGGBB: fromRgba() takes the alpha from the top byte, so without the FF the
// colour would be fully transparent.
constexpr QRgb red = 0xFFEF4444;
constexpr QRgb amber = 0xFFD97706;
constexpr QRgb green = 0xFF62C888;
constexpr QRgb yellow = 0xFFFACC15;

/// `origin` + `prefix` + `value` as one percent-encoded path segment + `suffix`: a value
/// from the back end cannot leave its segment.
QUrl pageOf(
    const QString& origin, const char* prefix, const QString& value, const char* suffix = "")
{
    // Encoding turns "/" into "%2F" and "?" into "%3F", so "a/b" stays one segment, "a%2Fb". The
    // encoded bytes are plain ASCII, which makes fromLatin1 lossless.
    return QUrl(origin + QLatin1String(prefix) + QString::fromLatin1(QUrl::toPercentEncoding(value))
        + QLatin1String(suffix));
}

double scoreOf(const QVariantMap& variant)
{
    bool ok = false;
    const double score = variant.value(QStringLiteral("clinicalSignificanceScore")).toDouble(&ok);
    return ok ? score : std::nan("");
}

} // namespace

QColor significanceColor(double score)
{
    // Both limits are exclusive: 0.75 is amber and 0.35 is green.
    if (score > 0.75)
        return QColor::fromRgba(red);
    if (score > 0.35)
        return QColor::fromRgba(amber);
    return QColor::fromRgba(green); // NaN too: every comparison above is false
}

QColor impairmentColor(double score)
{
    // The bands meet without a gap: 0.85 and 0.35 are both amber. Scores such as 1.2 or -0.1, and
    // NaN, fail every test and end up black.
    if (score > 0.85 && score <= 1)
        return QColor::fromRgba(red);
    if (score >= 0.35 && score <= 0.85)
        return QColor::fromRgba(amber);
    if (score >= 0 && score < 0.35)
        return QColor::fromRgba(yellow);
    return QColor(Qt::black);
}

QList<StandartPatientGenotype> patientAlleles(
    const QString& standardGenotype, const QString& patientGenotype)
{
    const QStringList standard = standardGenotype.split(u'/');
    QList<StandartPatientGenotype> pairs;
    const QStringList patient = patientGenotype.split(u'/');
    // The patient's side sets the length: reference "A/G" against patient "A/T/C" gives (A, A),
    // (T, G) and (C, empty), while surplus reference alleles are dropped. value(i) tolerates an
    // index past the end, which at(i) does not. An empty patient genotype still splits into one
    // empty allele.
    for (qsizetype i = 0; i < patient.size(); ++i)
        pairs.append({ patient.at(i), standard.value(i) });
    return pairs;
}

QString unbreakable(const QString& allele)
{
    // replace() edits in place, so it works on a copy of the const argument.
    return QString(allele).replace(u'-', QChar(0x2011));
}

QString variantsIdentifiedLine(int variants)
{
    // Only exactly 1 drops the "s"; zero reads "0 Variants Identified".
    return QStringLiteral("%1 Variant%2 Identified").arg(variants).arg(variants == 1 ? "" : "s");
}

QString DiseaseGeneDisplay::reviewLevel(const QString& reviewStatus) const
{
    return reviewLevelLabel(reviewStatus);
}

QString DiseaseGeneDisplay::standardAlleles(const QString& standardGenotype) const
{
    return unbreakable(QString(standardGenotype).remove(u'/'));
}

QVariantList DiseaseGeneDisplay::patientAlleles(
    const QString& standardGenotype, const QString& patientGenotype) const
{
    QVariantList alleles;
    // The zqv:: is needed, since the bare name would find this member function itself. Alleles are
    // compared as they came; only the text to draw has its hyphens replaced.
    for (const StandartPatientGenotype& pair :
        zqv::patientAlleles(standardGenotype, patientGenotype))
        alleles.append(QVariantMap { { QStringLiteral("allele"), unbreakable(pair.patient) },
            { QStringLiteral("matches"), pair.patient == pair.standard } });
    return alleles;
}

QString DiseaseGeneDisplay::genes(const QVariantList& variants) const
{
    QStringList genes;
    for (const QVariant& variant : variants) {
        const QString gene = variant.toMap().value(QStringLiteral("gene")).toString();
        // A list searched with contains() keeps the order a hash set would lose: B, A, B gives "B,
        // A".
        if (!genes.contains(gene))
            genes.append(gene);
    }
    return genes.join(QStringLiteral(", "));
}

QVariantMap DiseaseGeneDisplay::strongestVariant(const QVariantList& variants) const
{
    QVariantMap strongest;
    double best = -INFINITY;
    for (const QVariant& variant : variants) {
        const QVariantMap map = variant.toMap();
        const double score = scoreOf(map);
        // The strict comparison leaves the earlier of two equals in place: scores 0.4, 0.9, 0.9
        // pick the second variant.
        if (strongest.isEmpty() || score > best) {
            strongest = map;
            best = score;
        }
    }
    return strongest;
}

QString DiseaseGeneDisplay::historyLine(bool medicalHistory, bool familyHistory) const
{
    QStringList parts;
    if (medicalHistory)
        parts.append(QStringLiteral("Personal"));
    if (familyHistory)
        parts.append(QStringLiteral("Family"));
    return parts.isEmpty() ? QStringLiteral("No History") : parts.join(QStringLiteral(", "));
}

QString DiseaseGeneDisplay::humanised(const QString& text) const
{
    // Underscores must become blanks first, so that each word is capitalised: "likely_pathogenic"
    // gives "Likely Pathogenic".
    return toCapitalized(toHumanReadable(text));
}

QUrl DiseaseGeneDisplay::dbSnpPage(const QString& rsnumber) const
{
    return pageOf(appSettings().sites.ncbi, "/snp/", rsnumber, "/");
}

QUrl DiseaseGeneDisplay::varsomePage(const QString& rsnumber) const
{
    return pageOf(appSettings().sites.varsome, "/variant/hg38/", rsnumber);
}

QUrl DiseaseGeneDisplay::clinVarPage(const QString& clinvarId) const
{
    return pageOf(appSettings().sites.ncbi, "/clinvar/variation/", clinvarId, "/");
}

} // namespace zqv

#include "moc_disease_gene_display.cpp"
