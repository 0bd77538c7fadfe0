// The texts a patient's list row shows.
#include "features/patients/presentation/widgets/patient_row_view.h"
#include "support/test_main.h"

#include <QTest>

using namespace zqv;

class PatientRowViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A ten-digit number is masked; a number the mask cannot hold whole keeps every digit.
    void phoneKeepsEveryDigit_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ten digits") << "5035550142"
                                    << "503-555-0142";
        // The punctuation does not count: this text holds the same ten digits, 5035550142, as the
        // row above and has to come out identical.
        QTest::newRow("ten digits written out") << "(503) 555 0142"
                                                << "503-555-0142";
        // Eleven digits, one more than the mask holds, so the stored text comes back with its plus
        // sign and spaces.
        QTest::newRow("country code") << "+1 503 555 0142"
                                      << "+1 503 555 0142";
        // Eight digits: the dashes stay where they were stored.
        QTest::newRow("too short") << "155-518-30"
                                   << "155-518-30";
        QTest::newRow("no digits") << "n/a"
                                   << "n/a";
        QTest::newRow("none") << ""
                              << "";
    }

    void phoneKeepsEveryDigit()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        PatientListModel patient { .id = 1, .firstName = QStringLiteral("Maria") };
        // For the "none" row the field is left unset, so that case covers a patient without a
        // number, not one with an empty text.
        if (!stored.isEmpty())
            patient.phoneNumber = stored;
        QCOMPARE(
            patientRowView(Patient { patient }).value(QStringLiteral("phone")).toString(), shown);
    }
};

ZQV_GUILESS_TEST_MAIN(PatientRowViewTest)
#include "patient_row_view_test.moc"
