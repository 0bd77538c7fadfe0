/*
 * Checks how the activation code formatter turns an edit of the field, given as the value before
 * and the value after, into the value shown. One test takes single edits from a table and compares
 * text, cursor and composing range. The other types whole codes, feeding each result back as the
 * next old value, so dashes put in by the formatter and refused keys shape the steps that follow.
 */
#include "features/auth/presentation/input_formaters/activation_code_input_formater.h"
#include "support/test_main.h"

#include <QPoint>
#include <QTest>

using namespace zqv;

namespace {

// A QPoint carries the composing range through the table, x as its start and y as its end; (-1,
// -1) stands for no range.
TextEditingValue value(const QString& text, int cursor, QPoint composing = { -1, -1 })
{
    return { text, TextSelection::collapsed(cursor), { composing.x(), composing.y() } };
}

} // namespace

class ActivationCodeInputFormaterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The first five columns are the edit, the last three the value expected back. The old value
    // gets no composing range.
    void formatEditUpdate_data()
    {
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<int>("oldCursor");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<int>("newCursor");
        QTest::addColumn<QPoint>("newComposing");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QPoint>("composing");
        const QPoint none(-1, -1);

        QTest::newRow("first letter") << "" << 0 << "a" << 1 << none << "A" << 1 << none;
        QTest::newRow("third letter") << "AB" << 2 << "ABc" << 3 << none << "ABC" << 3 << none;
        QTest::newRow("a group of four gets its dash")
            << "ABC" << 3 << "ABCd" << 4 << none << "ABCD-" << 5 << none;
        QTest::newRow("second group")
            << "ABCD-EFG" << 8 << "ABCD-EFGh" << 9 << none << "ABCD-EFGH-" << 10 << none;
        QTest::newRow("no dash after the last group")
            << "ABCD-EFGH-IJKL-MNO" << 18 << "ABCD-EFGH-IJKL-MNOp" << 19 << none
            << "ABCD-EFGH-IJKL-MNOP" << 19 << none;
        // The limit counts characters without dashes: 16 are in already, so q brings back the old
        // text and its cursor at 19.
        QTest::newRow("17th character keeps the old value")
            << "ABCD-EFGH-IJKL-MNOP" << 19 << "ABCD-EFGH-IJKL-MNOPq" << 20 << none
            << "ABCD-EFGH-IJKL-MNOP" << 19 << none;
        QTest::newRow("16-character paste: no dashes")
            << "" << 0 << "abcd1234efgh5678" << 16 << none << "ABCD1234EFGH5678" << 16 << none;
        // Only the end of the text gets a dash: none goes in after WXYZ, and the cursor moves from
        // 8 to 9 with the one added.
        QTest::newRow("8-character paste: one dash at the end")
            << "" << 0 << "wxyz1234" << 8 << none << "WXYZ1234-" << 9 << none;
        QTest::newRow("17-character paste keeps the old value")
            << "AB" << 2 << "ABcd1234efgh56789" << 17 << none << "AB" << 2 << none;
        // ABCD is a full group, but the text got shorter. Adding the dash here would undo every
        // backspace over it.
        QTest::newRow("deleting the dash is not reshaped")
            << "ABCD-" << 5 << "ABCD" << 4 << none << "ABCD" << 4 << none;
        QTest::newRow("typing after a deleted dash adds none")
            << "ABCD" << 4 << "ABCDE" << 5 << none << "ABCDE" << 5 << none;
        // Not even the case changes when text is removed, and the composing range survives, unlike
        // in the "composing ends" row.
        QTest::newRow("shorter text stays as it is, composing included")
            << "ABCD-EF" << 7 << "abcd" << 4 << QPoint(0, 4) << "abcd" << 4 << QPoint(0, 4);
        QTest::newRow("a dash typed at a group's end is kept, not doubled")
            << "ABCD" << 4 << "ABCD-" << 5 << none << "ABCD-" << 5 << none;
        // Twelve letters are within the limit, so it is the dash count that brings back the old
        // text and cursor.
        QTest::newRow("a fourth dash is refused") << "ABCD-EFGH-IJKL-" << 2 << "AB-CD-EFGH-IJKL-"
                                                  << 3 << none << "ABCD-EFGH-IJKL-" << 2 << none;
        // X makes four characters, so a dash is added at the end, yet the cursor stays at 2 and
        // does not jump to 5.
        QTest::newRow("insertion inside: the cursor stays behind the typed character")
            << "ABC" << 1 << "AXBC" << 2 << none << "AXBC-" << 2 << none;
        QTest::newRow("a dash typed after the inserted dash is taken as that dash")
            << "ABCD-" << 5 << "ABCD--" << 6 << none << "ABCD-" << 5 << none;
        QTest::newRow("a dash typed after the third inserted dash, too")
            << "ABCD-EFGH-IJKL-" << 15 << "ABCD-EFGH-IJKL--" << 16 << none << "ABCD-EFGH-IJKL-"
            << 15 << none;
        QTest::newRow("a dash typed after a dash inside the code")
            << "ABCD-EF" << 5 << "ABCD--EF" << 6 << none << "ABCD-EF" << 5 << none;
        QTest::newRow("a dash typed after a letter is kept")
            << "AB" << 2 << "AB-" << 3 << none << "AB-" << 3 << none;
        QTest::newRow("composing ends")
            << "AB" << 2 << "ABc" << 3 << QPoint(2, 3) << "ABC" << 3 << none;
    }

    void formatEditUpdate()
    {
        QFETCH(QString, oldText);
        QFETCH(int, oldCursor);
        QFETCH(QString, newText);
        QFETCH(int, newCursor);
        QFETCH(QPoint, newComposing);
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(QPoint, composing);

        const TextEditingValue result = ActivationCodeInputFormatter().formatEditUpdate(
            value(oldText, oldCursor), value(newText, newCursor, newComposing));
        QCOMPARE(result.text, text);
        QCOMPARE(result.selection.baseOffset, cursor);
        QCOMPARE(result.selection.extentOffset, cursor);
        QCOMPARE(QPoint(result.composing.start, result.composing.end), composing);
    }

    // Typing a whole code key by key at the cursor, as the field does, gives the code's
    // shape, whether the dashes are typed or not; a 17th character changes nothing.
    void typingACodeKeyByKey_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::newRow("without dashes") << "crvn2024abcd0042x";
        QTest::newRow("with its dashes") << "CRVN-2024-ABCD-0042x";
        QTest::newRow("some dashes, lower case") << "crvn2024-abcd-0042";
    }

    void typingACodeKeyByKey()
    {
        QFETCH(QString, keys);
        const ActivationCodeInputFormatter formatter;
        TextEditingValue shown;
        for (const QChar key : keys) {
            // The first key must go in at 0 even if the fresh value's offset is negative.
            const int at = std::max(shown.selection.extentOffset, 0);
            TextEditingValue edited = shown;
            edited.text.insert(at, key);
            edited.selection = TextSelection::collapsed(at + 1);
            // After "crvn" the value is "CRVN-" with the cursor at 5, so the next key lands behind
            // the dash; a dash typed there leaves the value as it was.
            shown = formatter.formatEditUpdate(shown, edited);
        }
        // Every row ends in this same value: 16 characters and 3 dashes put the cursor at 19, and
        // the trailing x of the first two rows is refused.
        QCOMPARE(shown.text, QStringLiteral("CRVN-2024-ABCD-0042"));
        QCOMPARE(shown.selection.extentOffset, 19);
    }
};

ZQV_GUILESS_TEST_MAIN(ActivationCodeInputFormaterTest)
#include "activation_code_input_formater_test.moc"
