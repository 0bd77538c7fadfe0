// Writes assets/pdfs/sample.pdf, the sample report that the report preview shows.
// Build and run by hand (it is not part of the application build):
//   g++ -std=c++17 -fPIC make_sample_pdf.cpp $(pkg-config --cflags --libs Qt6Gui) -o
//   /tmp/make_sample_pdf QT_QPA_PLATFORM=offscreen /tmp/make_sample_pdf assets/pdfs/sample.pdf
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

// One table line, in column order. The fields point to string literals, which live for the whole
// run, and table() reads them as Latin-1, so text outside that range would come out garbled.
struct Row {
    const char* gene;
    const char* genotype;
    const char* phenotype;
    const char* note;
};

// Drawn from top to bottom in this order. The summary paragraph in main() gives the number of
// genes in words, so adding or removing a row means editing that text too.
const Row rows[] = {
    { "CYP2D6", "*1/*4", "Intermediate metaboliser",
        "Reduced activation of codeine and tramadol." },
    { "CYP2C19", "*1/*17", "Rapid metaboliser", "Faster clearance of some antidepressants." },
    { "CYP2C9", "*1/*1", "Normal metaboliser", "Standard dosing of NSAIDs expected." },
    { "VKORC1", "-1639 G/A", "Intermediate sensitivity", "Warfarin dose may need lowering." },
    { "SLCO1B1", "521 T/C", "Decreased function", "Higher statin exposure; watch for myopathy." },
    { "DPYD", "*1/*1", "Normal metaboliser", "Standard fluoropyrimidine dosing expected." },
    { "TPMT", "*1/*3A", "Intermediate metaboliser", "Thiopurine dose reduction may be advised." },
    { "UGT1A1", "*1/*28", "Intermediate metaboliser", "Raised irinotecan toxicity risk." },
};

// Lays text out from top to bottom with one cursor, m_y: the drawing methods start there and move
// it down by what they used, except footer(), which leaves it alone. Pages do not break by
// themselves; the caller decides when to call newPage().
class Report {
public:
    explicit Report(QPdfWriter& writer)
        : m_writer(writer)
        , m_painter(&writer)
    {
        // Both sizes are in the writer's own dots and cover the area inside the margins. They are
        // read once, so page size, margins and resolution must be set before a Report is made. A4
        // with 18 mm margins at 300 dpi gives a width of about 2055.
        m_width = writer.width();
        m_height = writer.height();
    }

    void title(const QString& text)
    {
        font(20, true);
        m_painter.setPen(QColor(0x1f, 0x3a, 0x5f));
        line(text, 1.6);
        m_painter.setPen(Qt::black);
    }
    void heading(const QString& text)
    {
        // Runs before the font changes, so the gap is measured in the font of the text above, not
        // in that of the heading.
        space(0.6);
        font(13, true);
        line(text, 1.5);
    }
    void paragraph(const QString& text)
    {
        font(10, false);
        // The box is all that is left of the page; the measured height, not the box, decides how
        // far the cursor moves. Half a line is added as the gap to the next block.
        const QRect box(0, m_y, m_width, m_height - m_y);
        const QRect used = m_painter.boundingRect(box, Qt::TextWordWrap, text);
        m_painter.drawText(box, Qt::TextWordWrap, text);
        m_y += used.height() + lineHeight() / 2;
    }
    void table()
    {
        // Left edges of the columns. Multiplying before dividing keeps the integer arithmetic
        // exact enough: a width of 2055 gives 0, 308, 657 and 1191, whereas 15 / 100 first would
        // give 0.
        const int columns[] = { 0, m_width * 15 / 100, m_width * 32 / 100, m_width * 58 / 100 };
        font(10, true);
        m_painter.fillRect(
            QRect(0, m_y, m_width, lineHeight() * 13 / 10), QColor(0xe8, 0xee, 0xf5));
        const char* heads[] = { "Gene", "Genotype", "Phenotype", "What it means" };
        // Drawing at a point places the baseline there, so one line height below the top keeps the
        // heads inside the band, which is 1.3 lines high.
        for (int c = 0; c < 4; ++c)
            m_painter.drawText(
                QPoint(columns[c] + 40, m_y + lineHeight()), QString::fromLatin1(heads[c]));
        m_y += lineHeight() * 16 / 10;
        font(10, false);
        for (const Row& row : rows) {
            const char* cells[] = { row.gene, row.genotype, row.phenotype, row.note };
            // Starts at one line, so that a row keeps a minimum height even if its cells are
            // empty.
            int tallest = lineHeight();
            for (int c = 0; c < 4; ++c) {
                const int right = c < 3 ? columns[c + 1] : m_width;
                // Leaves 40 dots free on both sides: with edges at 308 and 657 the box starts at
                // 348 and is 269 wide. Its height leaves room for three lines of wrapped text.
                const QRect box(columns[c] + 40, m_y, right - columns[c] - 80, lineHeight() * 3);
                m_painter.drawText(box, Qt::TextWordWrap, QString::fromLatin1(cells[c]));
                // Measured with the same box and flags as the drawing, so both wrap alike. The
                // cells of a row share one top, so the cursor may move only after the tallest is
                // known.
                tallest = std::max(tallest,
                    m_painter.boundingRect(box, Qt::TextWordWrap, QString::fromLatin1(cells[c]))
                        .height());
            }
            // Adds a gap of a third of a line and draws the rule in its middle: with a line height
            // of 42 the gap is 14 and the rule lies 7 above the next row.
            m_y += tallest + lineHeight() / 3;
            m_painter.setPen(QColor(0xcc, 0xcc, 0xcc));
            m_painter.drawLine(0, m_y - lineHeight() / 6, m_width, m_y - lineHeight() / 6);
            // The next row's text is drawn with the current pen and would otherwise be as grey as
            // the rule.
            m_painter.setPen(Qt::black);
        }
    }
    void footer(int page, int pages)
    {
        font(8, false);
        m_painter.setPen(Qt::gray);
        // Placed from the bottom of the page rather than from the cursor, so it can be drawn at
        // any point before the page is left.
        m_painter.drawText(QRect(0, m_height - lineHeight(), m_width, lineHeight()),
            Qt::AlignCenter,
            QStringLiteral("Corvantis sample report - not a medical document - page %1 of %2")
                .arg(page)
                .arg(pages));
        m_painter.setPen(Qt::black);
    }
    void newPage()
    {
        m_writer.newPage();
        // The cursor still holds the depth reached on the page before, so it has to go back to the
        // top.
        m_y = 0;
    }

private:
    void font(int points, bool bold)
    {
        QFont f(QStringLiteral("Open Sans"));
        f.setPointSize(points);
        f.setBold(bold);
        m_painter.setFont(f);
    }
    // Follows the font set last, so the same factor in line() or space() gives a different
    // distance after each font() call.
    int lineHeight() const { return m_painter.fontMetrics().height(); }
    void line(const QString& text, double advance)
    {
        // The point is the baseline; adding the ascent puts the top of the letters at the cursor.
        m_painter.drawText(QPoint(0, m_y + m_painter.fontMetrics().ascent()), text);
        m_y += int(lineHeight() * advance);
    }
    void space(double lines) { m_y += int(lineHeight() * lines); }

    // Held by reference, so the writer must outlive the report. In main() it is declared first and
    // so destroyed last, after the painter has finished the document.
    QPdfWriter& m_writer;
    QPainter m_painter;
    int m_width = 0;
    int m_height = 0;
    int m_y = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    // Must exist before fonts are used; the painter's text calls depend on it.
    QGuiApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("sample.pdf");
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setTitle(QStringLiteral("Pharmacogenomic report (sample)"));
    writer.setCreator(QStringLiteral("Corvantis"));

    Report report(writer);
    report.title(QStringLiteral("Pharmacogenomic report"));
    report.paragraph(QStringLiteral(
        "Sample patient: Jane Example, born 1980-01-01. Kit ZQV-0000-0000. "
        "This document is a made-up example that shows how a report looks in the application; "
        "it describes no real person and gives no medical advice."));
    report.heading(QStringLiteral("Summary"));
    report.paragraph(QStringLiteral(
        "Eight genes that affect how common medicines are processed were analysed. Three results "
        "suggest a change of dose or of drug for some medicines; the others are as expected."));
    report.heading(QStringLiteral("Results by gene"));
    report.table();
    // Page number and total are passed by hand, so another page means changing the total in both
    // footer calls.
    report.footer(1, 2);

    report.newPage();
    report.title(QStringLiteral("Notes for the clinician"));
    report.heading(QStringLiteral("How to read this report"));
    report.paragraph(QStringLiteral(
        "Each row names a gene, the variants found on both copies of it, the resulting "
        "phenotype and what it usually means for prescribing. A phenotype is a prediction from "
        "the genotype; other medicines, illnesses and habits also affect drug response."));
    report.heading(QStringLiteral("Medicines to review"));
    report.paragraph(
        QStringLiteral("Codeine, tramadol: consider an alternative analgesic (CYP2D6).\n"
                       "Warfarin: start at a lower dose and monitor INR closely (VKORC1).\n"
                       "Simvastatin: prefer a lower dose or another statin (SLCO1B1).\n"
                       "Azathioprine, mercaptopurine: consider a reduced starting dose (TPMT).\n"
                       "Irinotecan: consider a reduced starting dose (UGT1A1)."));
    report.heading(QStringLiteral("Method"));
    report.paragraph(QStringLiteral(
        "Genotyping array with targeted confirmation. Star-allele calls follow common "
        "nomenclature. Rare variants not on the array are not detected."));
    report.footer(2, 2);
    return 0;
}
