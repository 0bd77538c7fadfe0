// The rules of the patient details screen: tabs by user type and width, who sees results,
// the status pages, the colour thresholds and the departments' summary and drill-down.
#include "features/diseases/presentation/screens/disease_details/disease_gene_display.h"
#include "features/diseases/presentation/widgets/disease_display.h"
#include "features/patients/presentation/patient_details_rules.h"
#include "support/test_main.h"

#include <QFile>
#include <QTest>

using namespace zqv;

namespace {

// Builds the signed-in account for the access table. The patient list always holds one id, 101, so
// rows differ just in user type, status and kit. An empty optional stands for a value the account
// does not have.
Account accountOf(
    const QString& userType, std::optional<AnalysisStatus> status, std::optional<QString> sku)
{
    Account account;
    account.userType = userType;
    account.analysisStatus = status;
    account.sku = std::move(sku);
    account.patients = { 101 };
    return account;
}

// Gives each count its own disease, in list order. The id starts at 40 and is incremented before
// use, so counts { 0, 1, 3 } become diseases 41, 42 and 43. Expected values below rely on this
// numbering, so changing the start breaks them.
PatientDepartment departmentWith(QList<qint64> counts)
{
    PatientDepartment department { 7, QStringLiteral("Cardiology"), {} };
    qint64 id = 40;
    // Braced initialisers are evaluated left to right, so the name is built after ++id and carries
    // the same number as the id: "Disease 41" has id 41.
    for (qint64 count : counts)
        department.diseases.append({ count, ++id, QStringLiteral("Disease %1").arg(id),
            QStringLiteral("cardiology"), QStringLiteral("Cardiology"), false });
    return department;
}

} // namespace

// The data tables hold their cells by metatype, so optional columns need these declarations before
// the first addColumn or QFETCH that names them. The macro has to stay at global scope, outside
// the anonymous namespace.
Q_DECLARE_METATYPE(std::optional<AnalysisStatus>)
Q_DECLARE_METATYPE(std::optional<QString>)

class PatientDetailsRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the private slots as tests and pairs a slot with its table by name: this one
    // feeds tabsByUserType, once per row. Renaming one of the pair without the other separates
    // them.
    void tabsByUserType_data()
    {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QStringList>("tabs");
        // The list comparison is sensitive to order, so these rows fix the sequence of the tabs as
        // well as their presence. A patient gets the staff tabs without departments.
        const QStringList staff { "departments", "disease", "drugs", "documents" };
        QTest::newRow("Doctor") << "Doctor" << staff;
        QTest::newRow("Manager") << "Manager" << staff;
        QTest::newRow("Administrator") << "Administrator" << staff;
        QTest::newRow("Patient") << "Patient" << QStringList { "disease", "drugs", "documents" };
    }
    void tabsByUserType()
    {
        QFETCH(QString, userType);
        QFETCH(QStringList, tabs);
        QCOMPARE(PatientDetailsRules().shownTabs(userType), tabs);
    }

    // The base widths add up to 448. A wider screen shares the surplus equally: 1000 leaves 552,
    // or 138 per tab, giving 274, 238, 230 and 258. A width of 469 leaves 21, or 5.25 per tab. At
    // 400 nothing is left over and the base widths stand, so the tabs are wider than the screen.
    void tabWidthsAndFixing_data()
    {
        QTest::addColumn<double>("screenWidth");
        QTest::addColumn<int>("tabCount");
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QList<double>>("widths");
        QTest::addColumn<bool>("fixed");
        const QList<double> base { 136, 100, 92, 120 };
        QTest::newRow("phone 400") << 400.0 << 4 << false << base << true;
        QTest::newRow("tablet 1000")
            << 1000.0 << 4 << false << QList<double> { 274, 238, 230, 258 } << true;
        QTest::newRow("phone 469")
            << 469.0 << 4 << false << QList<double> { 141.25, 105.25, 97.25, 125.25 } << true;
        // Both rows keep the 400 width and the base widths and change one condition each: desktop,
        // or three tabs instead of four. Either one is enough to turn fixing off.
        QTest::newRow("desktop 400") << 400.0 << 4 << true << base << false;
        QTest::newRow("three tabs on a phone") << 400.0 << 3 << false << base << false;
    }
    void tabWidthsAndFixing()
    {
        QFETCH(double, screenWidth);
        QFETCH(int, tabCount);
        QFETCH(bool, desktop);
        QFETCH(QList<double>, widths);
        QFETCH(bool, fixed);
        QCOMPARE(patientTabWidths(screenWidth), widths);
        QCOMPARE(patientTabsFixedWidth(tabCount, desktop), fixed);
    }

    // Staff reach the results whatever the status or kit. A patient reaches them once the status
    // is completed, even without a kit; before that, a missing kit leads to the kit page and a
    // present one to the status page.
    void accessFollowsTheSignedInAccount_data()
    {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<std::optional<AnalysisStatus>>("status");
        QTest::addColumn<std::optional<QString>>("sku");
        QTest::addColumn<QString>("shows");
        const std::optional<QString> kit = QStringLiteral("ZQV-1");
        const std::optional<QString> noKit;
        const auto none = std::optional<AnalysisStatus>();
        // The staff name is formatted into the row name to keep the names distinct. The status is
        // wrapped in std::optional because a cell must have exactly its column's type; a bare enum
        // value would be rejected when the table is filled.
        for (const char* staff : { "Doctor", "Manager", "Administrator" }) {
            QTest::addRow("%s, analysing, no kit", staff)
                << staff << std::optional(AnalysisStatus::analyzing) << noKit << "results";
            QTest::addRow("%s, no status", staff) << staff << none << noKit << "results";
        }
        QTest::newRow("Patient, completed")
            << "Patient" << std::optional(AnalysisStatus::completed) << kit << "results";
        QTest::newRow("Patient, completed, no kit")
            << "Patient" << std::optional(AnalysisStatus::completed) << noKit << "results";
        // Counseling does not open the results yet, although the status page groups it with
        // completed.
        QTest::newRow("Patient, counseling")
            << "Patient" << std::optional(AnalysisStatus::counseling) << kit << "status";
        QTest::newRow("Patient, analysing")
            << "Patient" << std::optional(AnalysisStatus::building) << kit << "status";
        QTest::newRow("Patient, no kit")
            << "Patient" << std::optional(AnalysisStatus::awaitingSample) << noKit << "kit";
        // This optional holds a value, but the string is empty. It must count as no kit, so
        // testing has_value() alone would send the patient to the status page.
        QTest::newRow("Patient, empty kit")
            << "Patient" << none << std::optional(QString()) << "kit";
        QTest::newRow("Patient, kit, no status") << "Patient" << none << kit << "status";
        // An unrecognised type gets neither the staff's access nor the patient's: completed does
        // not open results, and the absent kit does not lead to the kit page.
        QTest::newRow("unknown type")
            << "Guest" << std::optional(AnalysisStatus::completed) << noKit << "status";
    }
    void accessFollowsTheSignedInAccount()
    {
        QFETCH(QString, userType);
        QFETCH(std::optional<AnalysisStatus>, status);
        QFETCH(std::optional<QString>, sku);
        QFETCH(QString, shows);
        const PatientDataAccess access = patientDataAccess(accountOf(userType, status, sku));
        // Turns the enum into text so that a failed comparison prints readable words. Anything
        // other than results and kitPage is reported as "status".
        const QString got = access == PatientDataAccess::results ? "results"
            : access == PatientDataAccess::kitPage               ? "kit"
                                                                 : "status";
        QCOMPARE(got, shows);
    }

    void statusPages_data()
    {
        QTest::addColumn<std::optional<AnalysisStatus>>("status");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("image");
        const QString waiting = "We Are Waiting For Your Sample";
        const QString analysing = "We Are Analyzing Your Data";
        const QString analysed = "Your Data Is Analyzed";
        // Wraps the enum value so that the cell matches the optional column type.
        const auto row = [](AnalysisStatus s) { return std::optional(s); };
        // An absent status shares the waiting page with awaitingSample and notReachable.
        QTest::newRow("none") << std::optional<AnalysisStatus>() << waiting
                              << "assets/images/waiting_for_samples.png";
        QTest::newRow("awaitingSample") << row(AnalysisStatus::awaitingSample) << waiting
                                        << "assets/images/waiting_for_samples.png";
        QTest::newRow("notReachable") << row(AnalysisStatus::notReachable) << waiting
                                      << "assets/images/waiting_for_samples.png";
        for (AnalysisStatus s :
            { AnalysisStatus::sampleReceived, AnalysisStatus::sampleExtracted,
                AnalysisStatus::dnaSequenced, AnalysisStatus::building, AnalysisStatus::analyzing })
            QTest::addRow("%s", qPrintable(enumName(s)))
                << row(s) << analysing << "assets/images/analyzing_sample.png";
        for (AnalysisStatus s :
            { AnalysisStatus::ready, AnalysisStatus::counseling, AnalysisStatus::completed })
            QTest::addRow("%s", qPrintable(enumName(s)))
                << row(s) << analysed << "assets/images/data_analyzed.png";
    }
    void statusPages()
    {
        QFETCH(std::optional<AnalysisStatus>, status);
        QFETCH(QString, title);
        QFETCH(QString, image);
        const PatientStatusPage page = patientStatusPage(status);
        QCOMPARE(page.title, title);
        QCOMPARE(page.image, image);
        // The ":/" prefix looks the image up in the compiled-in Qt resources, so a correct path
        // still fails if the image is not bundled with this test.
        QVERIFY(QFile::exists(QStringLiteral(":/") + image));
    }

    void significanceColours_data()
    {
        QTest::addColumn<double>("score");
        QTest::addColumn<QColor>("colour");
        const QColor red("#EF4444"), amber("#D97706"), green("#62C888");
        // The rows sit on both sides of each threshold. A score equal to a threshold takes the
        // lower colour: 0.75 is amber and 0.76 red, 0.35 is green and 0.36 amber.
        QTest::newRow("0.95") << 0.95 << red;
        QTest::newRow("0.76") << 0.76 << red;
        QTest::newRow("0.75") << 0.75 << amber;
        QTest::newRow("0.36") << 0.36 << amber;
        QTest::newRow("0.35") << 0.35 << green;
        QTest::newRow("0") << 0.0 << green;
        // Ordered comparisons with NaN are false, so the outcome depends on how the conditions are
        // written. Tests for "greater than" fall through to green, whereas reversing them into "at
        // most" tests could end at red.
        QTest::newRow("not a number") << qQNaN() << green;
    }
    void significanceColours()
    {
        QFETCH(double, score);
        QFETCH(QColor, colour);
        QCOMPARE(significanceColor(score), colour);
    }

    void rowTexts()
    {
        QCOMPARE(
            evidenceSourceBadge(QStringLiteral("gwas_catalog")), QStringLiteral("Gwas Catalog"));
        // The source "na" yields an empty badge text instead of a formatted "Na".
        QCOMPARE(evidenceSourceBadge(QStringLiteral("na")), QString());
        QCOMPARE(PatientDetailsRules().classification(QStringLiteral("likely_pathogenic")),
            QStringLiteral("LIKELY PATHOGENIC"));
        QCOMPARE(clinicalEvidenceColor(QStringLiteral("notable")), QColor("#FACC15"));
        QCOMPARE(recommendationLevelColor(QStringLiteral("Actionable")), QColor("#EF4444"));
        QCOMPARE(recommendationLevelColor(QStringLiteral("Informative")), QColor("#FACC15"));
    }

    void departmentSummaryCountsTheFirstDepartment()
    {
        const PatientDepartment department = departmentWith({ 0, 1, 3 });
        QCOMPARE(departmentTotal(department), 4);
        // Disease 41 has a count of 0 and gets no line, while 1 and 3 select the singular and
        // plural wording. The extra parentheses keep the commas inside the braces from splitting
        // the macro's arguments.
        QCOMPARE(departmentSummaryLines(department),
            (QStringList {
                "Disease 42: 1 Variant Identified", "Disease 43: 3 Variants Identified" }));
        QCOMPARE(departmentTotal(departmentWith({})), 0);
        QVERIFY(departmentSummaryLines(departmentWith({})).isEmpty());
    }

    void departmentDrillDown_data()
    {
        QTest::addColumn<QList<qint64>>("counts");
        QTest::addColumn<QVariant>("tapped"); // none: "All"
        QTest::addColumn<QVariant>("selected"); // none: opens nothing
        // "All" carries no tapped id and selects the first disease, 41.
        QTest::newRow("All") << QList<qint64> { 2, 0, 3 } << QVariant() << QVariant(qint64(41));
        // The tapped disease may itself have no variants: 42 still opens because the department's
        // total is 5. In the next row the total is 0, so even a tapped disease opens nothing.
        QTest::newRow("a disease counted 0")
            << QList<qint64> { 2, 0, 3 } << QVariant(qint64(42)) << QVariant(qint64(42));
        QTest::newRow("a department without variants")
            << QList<qint64> { 0, 0 } << QVariant(qint64(41)) << QVariant();
        QTest::newRow("All without variants") << QList<qint64> { 0 } << QVariant() << QVariant();
        QTest::newRow("a department without diseases")
            << QList<qint64> {} << QVariant() << QVariant();
    }
    void departmentDrillDown()
    {
        QFETCH(QList<qint64>, counts);
        QFETCH(QVariant, tapped);
        QFETCH(QVariant, selected);
        const PatientDepartment department = departmentWith(counts);
        // The zqv:: qualifier is required, since this slot has the same name and would hide the
        // free function inside the class. An invalid QVariant becomes an empty optional, meaning
        // "All".
        const auto fields = zqv::departmentDrillDown(
            department, tapped.isValid() ? std::optional(tapped.toLongLong()) : std::nullopt, 103);
        // A mismatch ends the test here, so past this point an empty result is an expected one and
        // the early return keeps it from being dereferenced.
        QCOMPARE(fields.has_value(), selected.isValid());
        if (!fields)
            return;
        // Rebuilds the ids that departmentWith assigned, including diseases counted 0: { 2, 0, 3 }
        // expects "41,42,43", whichever one is selected.
        QStringList ids;
        for (qint64 i = 0; i < counts.size(); ++i)
            ids.append(QString::number(41 + i));
        QCOMPARE(fields->value("patientId").toLongLong(), 103);
        QCOMPARE(fields->value("departmentName").toString(), QStringLiteral("Cardiology"));
        QCOMPARE(fields->value("diseaseIds").toString(), ids.join(u','));
        QCOMPARE(fields->value("selectedDiseaseId").toLongLong(), selected.toLongLong());
    }

    // Management is granted to the three listed staff types. An unknown type is refused just like
    // a patient, so a plain "not a patient" check would fail the last row.
    void departmentManagementIsForKnownStaff_data()
    {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<bool>("manages");
        QTest::newRow("Doctor") << "Doctor" << true;
        QTest::newRow("Manager") << "Manager" << true;
        QTest::newRow("Administrator") << "Administrator" << true;
        QTest::newRow("Patient") << "Patient" << false;
        QTest::newRow("unknown") << "Guest" << false;
    }
    void departmentManagementIsForKnownStaff()
    {
        QFETCH(QString, userType);
        QFETCH(bool, manages);
        QCOMPARE(managesDepartments(userType), manages);
    }
};

// Because the Q_OBJECT class is defined in a .cpp file, the moc output has to be included here,
// after the class definition, for its meta-object code to compile.
ZQV_TEST_MAIN(PatientDetailsRulesTest)
#include "patient_details_rules_test.moc"
