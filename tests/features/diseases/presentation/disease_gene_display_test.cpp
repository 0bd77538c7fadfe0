// What the disease gene page draws from a patient's variants: colour bands, review labels,
// the allele pairs, the gene list and the count line.
#include "features/diseases/presentation/screens/disease_details/disease_gene_display.h"
#include "support/test_main.h"

#include <QTest>
#include <cmath>

using namespace zqv;

namespace {

// The map holds just the two keys that these tests need: `genes` is checked by the gene and
// `strongestVariant` by the score.
QVariantMap variant(const QString& gene, double score)
{
    return { { "gene", gene }, { "clinicalSignificanceScore", score } };
}

} // namespace

// QTest runs each private slot as a test, and a slot ending in `_data` first fills the rows for
// the slot of the same name. The one `display` serves all of them, so no test may count on a fresh
// one.
class DiseaseGeneDisplayTest : public QObject {
    Q_OBJECT

    DiseaseGeneDisplay display;

private Q_SLOTS:
    void colourBands_data()
    {
        // QFETCH looks columns up by name and type, so these three must agree with `colourBands`.
        // The band is a text that picks the function under test.
        QTest::addColumn<QString>("band");
        QTest::addColumn<double>("score");
        QTest::addColumn<QColor>("colour");
        // `fromRgba` reads 0xAARRGGBB: 0xFFEF4444 is opaque, with red 239 and green and blue 68.
        // The alpha takes part in the comparison as well.
        const QColor red = QColor::fromRgba(0xFFEF4444), amber = QColor::fromRgba(0xFFD97706),
                     green = QColor::fromRgba(0xFF62C888), yellow = QColor::fromRgba(0xFFFACC15),
                     black(Qt::black);
        // The upper edge is open: 0.76 is red, while 0.75 itself still belongs to amber. NaN
        // compares false with every number and has to end in the same green as the low score 0.35.
        QTest::newRow("significance 0.76") << "significance" << 0.76 << red;
        QTest::newRow("significance 0.75") << "significance" << 0.75 << amber;
        QTest::newRow("significance 0.35") << "significance" << 0.35 << green;
        QTest::newRow("significance NaN") << "significance" << std::nan("") << green;
        // Here both ends of amber are closed, as 0.85 and 0.35 belong to it, and 0 and 1 are still
        // valid scores. Anything outside 0 to 1 is black, and so is NaN, unlike the significance
        // band, where it is green.
        QTest::newRow("impairment 1") << "impairment" << 1.0 << red;
        QTest::newRow("impairment 0.85") << "impairment" << 0.85 << amber;
        QTest::newRow("impairment 0.35") << "impairment" << 0.35 << amber;
        QTest::newRow("impairment 0.2") << "impairment" << 0.2 << yellow;
        QTest::newRow("impairment 0") << "impairment" << 0.0 << yellow;
        QTest::newRow("impairment 1.2") << "impairment" << 1.2 << black;
        QTest::newRow("impairment -0.1") << "impairment" << -0.1 << black;
        QTest::newRow("impairment NaN") << "impairment" << std::nan("") << black;
    }

    void colourBands()
    {
        QFETCH(QString, band);
        QFETCH(double, score);
        QFETCH(QColor, colour);
        // Any band text other than "significance" goes to `impairmentColor`, so a misspelt row
        // would test the wrong function.
        QCOMPARE(
            band == "significance" ? significanceColor(score) : impairmentColor(score), colour);
    }

    void reviewLabels()
    {
        QCOMPARE(display.reviewLevel("na"), QStringLiteral("NA"));
        QCOMPARE(display.reviewLevel("criteria_provided,_multiple_submitters,_no_conflicts"),
            QStringLiteral("Established Interpretation"));
        QCOMPARE(display.reviewLevel("no_assertion_for_the_individual_variant"),
            QStringLiteral("Limited Interpretation"));
        // A status without a label gives an empty text, not the raw status. QString compares null
        // and empty as equal, so either passes.
        QCOMPARE(display.reviewLevel("unheard_of"), QString());
    }

    // A reference A/G against the patient's A/A: AG, then A matching and A not.
    void allelesArePairedByPosition()
    {
        QCOMPARE(display.standardAlleles("A/G"), QStringLiteral("AG"));
        const QVariantList alleles = display.patientAlleles("A/G", "A/A");
        QCOMPARE(alleles.size(), 2);
        QCOMPARE(alleles.at(0).toMap().value("matches").toBool(), true);
        QCOMPARE(alleles.at(1).toMap().value("matches").toBool(), false);
        // Hyphens do not break the line; an allele beyond the reference matches nothing.
        QCOMPARE(display.standardAlleles("-/T"), QString(QChar(0x2011)) + "T");
        // The result is as long as the patient's side, not the reference: "A" against "A/-" gives
        // two entries, the second without a counterpart.
        const QVariantList longer = display.patientAlleles("A", "A/-");
        QCOMPARE(longer.size(), 2);
        QCOMPARE(longer.at(1).toMap().value("allele").toString(), QString(QChar(0x2011)));
        QCOMPARE(longer.at(1).toMap().value("matches").toBool(), false);
    }

    void genesAndTheStrongestVariant()
    {
        // X stands at both ends to show that a repeated gene is listed once, at its first place. Y
        // and the last X tie at 0.9, so the order of the list has to decide.
        const QVariantList variants { variant("X", 0.2), variant("Y", 0.9), variant("X", 0.9) };
        QCOMPARE(display.genes(variants), QStringLiteral("X, Y"));
        // The first of the highest scores.
        QCOMPARE(display.strongestVariant(variants).value("gene").toString(), QStringLiteral("Y"));
        QVERIFY(display.strongestVariant({}).isEmpty());
    }

    void linesOfText()
    {
        // Zero takes the plural, and 1 alone the singular.
        QCOMPARE(display.countLine(0), QStringLiteral("0 Variants Identified"));
        QCOMPARE(display.countLine(1), QStringLiteral("1 Variant Identified"));
        QCOMPARE(display.countLine(3), QStringLiteral("3 Variants Identified"));
        QCOMPARE(display.historyLine(true, true), QStringLiteral("Personal, Family"));
        QCOMPARE(display.historyLine(false, true), QStringLiteral("Family"));
        QCOMPARE(display.historyLine(false, false), QStringLiteral("No History"));
        QCOMPARE(display.humanised("likely_pathogenic"), QStringLiteral("Likely Pathogenic"));
    }

    // A value from the back end stays inside its path segment.
    void outsidePagesKeepTheirSegment()
    {
        QCOMPARE(display.dbSnpPage("rs123").path(), QStringLiteral("/snp/rs123/"));
        // Split at slashes, sections 0 to 2 are the scheme, an empty text and the host, so section
        // 3 onwards is the path. The fully encoded form is compared because %2F and %3F must
        // survive: a bare "../../" would climb out of the segment and a bare "?" would start a
        // query.
        QCOMPARE(display.clinVarPage("../../x?y").toString(QUrl::FullyEncoded).section('/', 3),
            QStringLiteral("clinvar/variation/..%2F..%2Fx%3Fy/"));
        QVERIFY(display.varsomePage("rs1").toString().endsWith("/variant/hg38/rs1"));
    }
};

ZQV_GUILESS_TEST_MAIN(DiseaseGeneDisplayTest)
#include "disease_gene_display_test.moc"
