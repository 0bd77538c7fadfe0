// The history line of a department's gene record, with the shipped English texts.
#include "core/services/translations.h"
#include "features/patients/presentation/utils/medical_history_helper.h"
#include "support/test_main.h"

#include <QTest>

using namespace zqv;

// Pins the text that formatMedicalHistoryString builds from two flags: one row for each of the
// four combinations, compared exactly after the translations have loaded.
class MedicalHistoryHelperTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this first and skips the rows if it fails, so a failed load shows here and not
    // as wrong lines.
    void initTestCase() { QVERIFY(Translations::instance().load()); }

    void theLineNamesEachHistory_data()
    {
        // Names and types must match the QFETCH calls below, which look columns up by name at run
        // time.
        QTest::addColumn<bool>("personal");
        QTest::addColumn<bool>("family");
        QTest::addColumn<QString>("line");
        QTest::newRow("neither") << false << false << "No medical history";
        QTest::newRow("personal only") << true << false << "Personal history";
        QTest::newRow("family only") << false << true << "Family history";
        QTest::newRow("both, personal first") << true << true << "Personal history, Family history";
    }

    void theLineNamesEachHistory()
    {
        QFETCH(bool, personal);
        QFETCH(bool, family);
        QFETCH(QString, line);
        QCOMPARE(MedicalHistoryHelper::formatMedicalHistoryString(personal, family), line);
    }
};

ZQV_GUILESS_TEST_MAIN(MedicalHistoryHelperTest)
#include "medical_history_helper_test.moc"
