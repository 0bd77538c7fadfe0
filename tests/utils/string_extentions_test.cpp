/*
 * Pins down the string helpers with tables of input and expected output. casing() runs one text
 * through the three casing functions, so each row shows where they differ; cleaning() does the
 * same for removing quotes and shortening runs of newlines.
 */
#include "support/test_main.h"
#include "utils/string_extentions.h"

#include <QTest>

using namespace zqv;

class StringExtentionsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row holds the text and then the results of toCapitalized(), toTitleCase() and
    // toHumanReadable(), in that order.
    void casing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("capitalized");
        QTest::addColumn<QString>("titleCase");
        QTest::addColumn<QString>("humanReadable");
        QTest::newRow("mixed case") << "iNSULIN pump"
                                    << "Insulin Pump"
                                    << "Insulin Pump"
                                    << "Insulin Pump";
        QTest::newRow("one-letter words") << "a b"
                                          << "A B"
                                          << "A B"
                                          << "A B";
        QTest::newRow("one letter") << "x"
                                    << "X"
                                    << "X"
                                    << "X";
        // toCapitalized() keeps both blanks, while the other two shrink a run of blanks to one.
        QTest::newRow("double blank") << "use  with"
                                      << "Use  With"
                                      << "Use With"
                                      << "Use With";
        // A single leading blank is not trimmed, and the word after it still gets its capital.
        QTest::newRow("leading blank") << " ab"
                                       << " Ab"
                                       << " Ab"
                                       << " Ab";
        // Only toHumanReadable() turns underscores into blanks; for the other two this is a single
        // word with one capital.
        QTest::newRow("underscores") << "use_as_directed"
                                     << "Use_as_directed"
                                     << "Use_as_directed"
                                     << "Use As Directed";
        // Two underscores would give two blanks, so the run must be shortened after the
        // replacement or together with it.
        QTest::newRow("double underscore") << "a__b"
                                           << "A__b"
                                           << "A__b"
                                           << "A B";
        QTest::newRow("empty") << ""
                               << ""
                               << ""
                               << "";
        // Three blanks shrink to one in the last two columns, but not to nothing.
        QTest::newRow("blanks only") << "   "
                                     << "   "
                                     << " "
                                     << " ";
        // The letter after the tab stays small and the D is lowered, so "aB\tcD" is treated as one
        // word.
        QTest::newRow("tab is no blank") << "aB\tcD"
                                         << "Ab\tcd"
                                         << "Ab\tcd"
                                         << "Ab\tcd";
        // Each letter takes two UTF-16 units in a QString. Code that changes case one QChar at a
        // time would leave both letters as they are, while here the first must become a capital
        // and the second small.
        QTest::newRow("letter outside the basic plane")
            << QString::fromUtf8("\xf0\x90\x90\xa8\xf0\x90\x90\x80") // Deseret small, capital
            << QString::fromUtf8("\xf0\x90\x90\x80\xf0\x90\x90\xa8")
            << QString::fromUtf8("\xf0\x90\x90\x80\xf0\x90\x90\xa8")
            << QString::fromUtf8("\xf0\x90\x90\x80\xf0\x90\x90\xa8");
    }
    void casing()
    {
        QFETCH(QString, text);
        QFETCH(QString, capitalized);
        QFETCH(QString, titleCase);
        QFETCH(QString, humanReadable);
        QCOMPARE(toCapitalized(text), capitalized);
        QCOMPARE(toTitleCase(text), titleCase);
        QCOMPARE(toHumanReadable(text), humanReadable);
    }

    // Each function has its own column, so a row also shows what it must leave alone: quotes stay
    // in the newline column, and newlines in the quote column.
    void cleaning_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("withoutQuotes");
        QTest::addColumn<QString>("fewerNewlines");
        QTest::newRow("quoted") << "\"CYP2D6\" poor"
                                << "CYP2D6 poor"
                                << "\"CYP2D6\" poor";
        QTest::newRow("two breaks") << "a\n\nb"
                                    << "a\n\nb"
                                    << "a\nb";
        // The newline rows fit replacing each pair by one break, from the left: 2 become 1, 3
        // become 1 + 1 = 2, and 4 become 2. It is not a reduction to a fixed number.
        QTest::newRow("three breaks") << "a\n\n\nb"
                                      << "a\n\n\nb"
                                      << "a\n\nb";
        QTest::newRow("four breaks") << "a\n\n\n\nb"
                                     << "a\n\n\n\nb"
                                     << "a\n\nb";
        // A single break is no pair and stays.
        QTest::newRow("one break") << "a\nb"
                                   << "a\nb"
                                   << "a\nb";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void cleaning()
    {
        QFETCH(QString, text);
        QFETCH(QString, withoutQuotes);
        QFETCH(QString, fewerNewlines);
        QCOMPARE(cleanStringAnnotations(text), withoutQuotes);
        QCOMPARE(removeExtraNewlines(text), fewerNewlines);
    }
};

ZQV_GUILESS_TEST_MAIN(StringExtentionsTest)
#include "string_extentions_test.moc"
