// The table of user actions (docs/user-actions.md) and the tests it names cannot drift apart:
// every row names the whole-application tests that perform its action, as
// `test_file::testFunction`, or says "none yet"; each named test file exists under tests/,
// drives the real application, and declares that test function.
#include "support/test_main.h"
#include "support/test_paths.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTest>

namespace {

/// The test files' texts by their base name ("ddi_click_through_test").
using TestFiles = QHash<QString, QString>;

// The key is the bare file name without its folder, so of two files with one name in different
// folders only the last read is kept. A file that cannot be opened is left out and then reported
// as missing.
TestFiles testFilesOfTheTree()
{
    TestFiles files;
    QDirIterator it(zqv::test::sourceDir() + QStringLiteral("/tests"),
        { QStringLiteral("*_test.cpp") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            files.insert(it.fileInfo().completeBaseName(), QString::fromUtf8(file.readAll()));
    }
    return files;
}

// "| Login | none yet |" splits into an empty piece, the two cells and another empty piece, and
// gives "Login" and "none yet". split() returns at least one piece, so removeFirst() has something
// to remove.
QStringList cellsOf(const QString& row)
{
    QStringList cells = row.trimmed().split(u'|');
    // The row's outer bars leave an empty first and last piece.
    cells.removeFirst();
    // Only one piece goes, so an empty last cell in front of the closing bar stays and is reported
    // by faultsOf(). A row without a closing bar keeps its last cell.
    if (!cells.isEmpty() && cells.last().trimmed().isEmpty())
        cells.removeLast();
    for (QString& cell : cells)
        cell = cell.trimmed();
    return cells;
}

/// What is wrong with the table's rows, one line per fault, naming the row.
QStringList faultsOf(const QString& table, const TestFiles& tests)
{
    static const QRegularExpression named(QStringLiteral("`([a-z0-9_]+)::([A-Za-z0-9_]+)`"));
    static const QRegularExpression separator(QStringLiteral("^\\|[\\s:|-]+\\|$"));
    // The multiline option lets ^ match at each line start, so the macro counts only there and not
    // when a comment mentions it.
    static const QRegularExpression drivesTheApplication(
        QStringLiteral("^ZQV_APP_SESSION_MAIN\\("), QRegularExpression::MultilineOption);
    QStringList faults;
    const QStringList lines = table.split(u'\n');
    for (qsizetype at = 0; at < lines.size(); ++at) {
        const QString line = lines.at(at).trimmed();
        if (!line.startsWith(u'|') || separator.match(line).hasMatch())
            continue;
        // A line that is a lone bar has no cells; value(-1) then gives an empty string instead of
        // failing, and the row is reported.
        const QString last = cellsOf(line).value(cellsOf(line).size() - 1);
        if (last == u"Test")
            continue; // a heading
        const QString where = QStringLiteral("line %1: %2: ").arg(at + 1).arg(line);
        auto found = named.globalMatch(last);
        // Words may follow "none yet". References in such a cell are still checked by the loop
        // below.
        if (!found.hasNext() && !last.startsWith(u"none yet"))
            faults.append(where + QStringLiteral("names no test and does not say \"none yet\""));
        while (found.hasNext()) {
            const auto match = found.next();
            const QString file = match.captured(1);
            const QString function = match.captured(2);
            const auto text = tests.constFind(file);
            if (text == tests.cend()) {
                faults.append(where + QStringLiteral("there is no tests/**/%1.cpp").arg(file));
                // Without the file's text the two checks below have nothing to look at.
                continue;
            }
            // No `continue` here: one reference can earn this fault and the next one.
            if (!drivesTheApplication.match(*text).hasMatch())
                faults.append(where + file + QStringLiteral(" does not drive the application"));
            // The name goes into the pattern unescaped, which works because `named` admits only
            // letters, digits and underscores. The empty parentheses right after it keep `signsIn`
            // from matching `signsIn_data()`.
            const QRegularExpression declared(
                QStringLiteral("\\bvoid\\s+%1\\s*\\(\\s*\\)").arg(function));
            if (!declared.match(*text).hasMatch())
                faults.append(where + file + QStringLiteral(" has no test ") + function);
        }
    }
    return faults;
}

} // namespace

class UserActionsTableTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyRowNamesTestsThatExist()
    {
        QFile file(zqv::test::sourceDir() + QStringLiteral("/docs/user-actions.md"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QString table = QString::fromUtf8(file.readAll());
        // Guards against an empty pass: a table without rows, or with "none yet" everywhere, has
        // no faults either.
        QVERIFY(table.contains(QStringLiteral("_click_through_test::")));
        const QStringList faults = faultsOf(table, testFilesOfTheTree());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // What the check reports, on a small table and two test files.
    void theCheckReportsEachBadRow_data()
    {
        QTest::addColumn<QString>("row");
        // Part of the expected message; empty means that the row must pass.
        QTest::addColumn<QString>("fault");
        QTest::newRow("an existing test") << "| Login | `app_click_through_test::signsIn` |"
                                          << "";
        QTest::newRow("two existing tests")
            << "| Login | `app_click_through_test::signsIn`, `app_click_through_test::signsOut` |"
            << "";
        QTest::newRow("a gap said") << "| Login | none yet |"
                                    << "";
        QTest::newRow("a missing file") << "| Login | `gone_click_through_test::signsIn` |"
                                        << "there is no tests/**/gone";
        // The first reference is good, so this also shows that the search goes on to the second.
        QTest::newRow("a missing function")
            << "| Login | `app_click_through_test::signsIn`, `app_click_through_test::renamed` |"
            << "has no test renamed";
        QTest::newRow("a test of a part alone") << "| Login | `unit_test::signsIn` |"
                                                << "does not drive the application";
        QTest::newRow("neither a test nor a gap") << "| Login | later |"
                                                  << "does not say \"none yet\"";
    }
    void theCheckReportsEachBadRow()
    {
        QFETCH(QString, row);
        QFETCH(QString, fault);
        // The first text has a brace on its own line after signsOut(), which must still count as a
        // declaration. The second names the application macro only inside a comment, which must
        // not count.
        const TestFiles tests {
            { QStringLiteral("app_click_through_test"),
                QStringLiteral("void signsIn() {}\nvoid signsOut()\n{}\nZQV_APP_SESSION_MAIN(T)") },
            { QStringLiteral("unit_test"),
                QStringLiteral(
                    "// unlike ZQV_APP_SESSION_MAIN(T)\nvoid signsIn() {}\nZQV_TEST_MAIN(T)") },
        };
        const QString table
            = QStringLiteral("| Action | Test |\n|---|---|\n") + row + QStringLiteral("\n");
        const QStringList faults = faultsOf(table, tests);
        if (fault.isEmpty()) {
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        } else {
            // Exactly one, so a bad row may not set off a second message as well.
            QCOMPARE(faults.size(), 1);
            QVERIFY2(faults.first().contains(fault), qPrintable(faults.first()));
            QVERIFY2(faults.first().startsWith(QStringLiteral("line 3: ") + row),
                qPrintable(faults.first()));
        }
    }
};

ZQV_GUILESS_TEST_MAIN(UserActionsTableTest)
#include "user_actions_table_test.moc"
