// The rows of a patient's documents tab, their date line, and which addresses a tap opens.
#include "features/patients/data/models/patient/patient.h"
#include "features/patients/presentation/widgets/patient_documents.h"
#include "support/test_main.h"

#include <QTest>
#include <QTimeZone>

using namespace zqv;

// Checks two plain functions, one that turns a patient into document rows and one that words a
// row's date, and a predicate on a row's address. Qt Test runs each private slot as a case. A slot
// ending in _data fills a table first, and the slot of the same name then runs once per row of it.
// The cases share no members, so each can run alone.
class PatientDocumentsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Report, completed questionnaire, then each note in order; a missing address or date
    // stays missing.
    void rowsInTheirOrder()
    {
        const QDateTime noon(QDate(2026, 3, 4), QTime(12, 0), QTimeZone::utc());
        PatientModel patient;
        // The report exists but both its fields are empty: it must still give a row.
        patient.report = PatientReport { std::nullopt, std::nullopt };
        patient.questionnaire = CompletedPatientQuestionnaire { .url = QStringLiteral("/q.pdf") };
        patient.clinicalNotes = { ClinicalNote { 1, noon, QStringLiteral("/notes/1.pdf"),
                                      QStringLiteral("Visit 1") },
            ClinicalNote { 2, noon, QStringLiteral("/notes/2.pdf"), QStringLiteral("Visit 2") } };
        const QList<DocumentModel> rows = patientDocuments(patient);
        // One report, one questionnaire and two notes make 4, so the notes sit at 2 and 3. A
        // failed QCOMPARE leaves the slot, which keeps the at() calls below within range.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.at(0).title, QStringLiteral("My Report"));
        QVERIFY(!rows.at(0).path && !rows.at(0).date);
        QCOMPARE(rows.at(1).title, QStringLiteral("My Questionnaire"));
        QCOMPARE(rows.at(1).path, QStringLiteral("/q.pdf"));
        QVERIFY(!rows.at(1).date);
        QCOMPARE(rows.at(3).title, QStringLiteral("Visit 2"));
        QCOMPARE(rows.at(3).path, QStringLiteral("/notes/2.pdf"));

        // An unfinished questionnaire and no report: the notes alone; nothing at all: none.
        patient.report.reset();
        patient.questionnaire = EmptyPatientQuestionnaire {};
        // The same patient is changed step by step: 0 + 0 + 2 notes here, then 0 once the notes
        // are cleared.
        QCOMPARE(patientDocuments(patient).size(), 2);
        patient.clinicalNotes.clear();
        QVERIFY(patientDocuments(patient).isEmpty());
    }

    void dateLine_data()
    {
        // Column names and types must match the QFETCH calls in dateLine().
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QString>("line");
        // 15:07:09 becomes 3:07:09 PM: the hour has no leading zero, minutes and seconds do.
        QTest::newRow("afternoon, UTC") << QDateTime(QDate(2026, 3, 4), QTime(15, 7, 9),
            QTimeZone::utc()) << "Last Generated: March 4, 2026 3:07:09 PM";
        QTest::newRow("midnight") << QDateTime(QDate(2025, 12, 31), QTime(0, 0, 0),
            QTimeZone::utc()) << "Last Generated: December 31, 2025 12:00:00 AM";
        // 7200 seconds is UTC+2, so this is 07:30 UTC; converting to UTC would fail the row.
        QTest::newRow("the sender's offset kept") << QDateTime(QDate(2026, 7, 1), QTime(9, 30, 0),
            QTimeZone(7200)) << "Last Generated: July 1, 2026 9:30:00 AM";
    }

    void dateLine()
    {
        QFETCH(QDateTime, date);
        QFETCH(QString, line);
        QCOMPARE(documentDateLine(date), line);
    }

    void onlyWebAddressesOpen_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://files.example/report.pdf" << true;
        QTest::newRow("http on this machine") << "http://127.0.0.1:8765/documents/1" << true;
        QTest::newRow("http to localhost") << "http://localhost/documents/1" << true;
        // Same host and path as the https row: only the scheme makes the difference.
        QTest::newRow("http to another host") << "http://files.example/report.pdf" << false;
        QTest::newRow("a local file") << "file:///etc/passwd" << false;
        QTest::newRow("a script") << "javascript:alert(1)" << false;
        QTest::newRow("no host") << "https:///x" << false;
        QTest::newRow("empty") << "" << false;
    }

    void onlyWebAddressesOpen()
    {
        QFETCH(QString, address);
        QFETCH(bool, opens);
        QCOMPARE(isOpenableDocumentAddress(QUrl(address)), opens);
    }
};

ZQV_GUILESS_TEST_MAIN(PatientDocumentsTest)
#include "patient_documents_test.moc"
