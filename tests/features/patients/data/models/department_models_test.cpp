/*
 * Checks how the two department answers are decoded from JSON, encoded back and printed as text.
 * Qt Test runs rules_data() first and then calls rules() once per row; a row names a model, a
 * place in its sample answer, the JSON text to put there, and either the key path that must fail
 * or a piece of the decoded text. The remaining tests decode the unedited samples and look at
 * round trips, equality and the full text of one record. They share one fixture, which is read on
 * first use and handed out as const.
 */
#include "features/patients/data/models/patient_department_details/patient_department_details_response/patient_department_details_response.h"
#include "features/patients/data/models/patient_departments/patient_department_response/patient_department_response.h"
#include "support/json_fixture.h"
#include "support/test_main.h"

#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

// The function-local static reads the fixture on the first call and keeps it for the rest of the
// run. Callers get a const reference, so an edit made for one row cannot leak into the next.
const boost::json::value& departmentsFixture()
{
    static const boost::json::value value = loadJsonFixture("models/departments.json");
    return value;
}

} // namespace

class DepartmentModelsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rules_data()
    {
        // Qt Test needs the columns in place before the first row is added, so this call has to
        // stay ahead of the rows. The column names must match those that rules() fetches.
        addDecodingRuleColumns();

        const QString summary = "PatientDepartmentResponse",
                      details = "PatientDepartmentDetailsResponse";
        // Both helpers take the row name, the model, the edit path and the replacement. The last
        // argument differs: a piece of the decoded text for ok, the key path of the error for
        // fails.
        const auto ok = decodesRow;
        const auto fails = failsRow;

        ok("no departments", summary, "departments", "[]",
            "PatientDepartmentResponse(departments: [])");
        fails("departments missing", summary, "departments", "-", "departments");
        fails("departments null", summary, "departments", "null", "departments");
        // The inner list is lenient where the outer one is strict: a missing or null diseases
        // gives an empty list, while a missing or null departments is an error.
        ok("department diseases missing", summary, "departments/0/diseases", "-",
            "PatientDepartment(id: 4, name: Cardiology, diseases: [])");
        ok("department diseases null", summary, "departments/0/diseases", "null",
            "PatientDepartment(id: 4, name: Cardiology, diseases: [])");
        // Edit paths use slashes and errors use dots and brackets, so departments/1/name is
        // reported as departments[1].name.
        fails("department without name", summary, "departments/1/name", "-", "departments[1].name");
        // The expected text runs on into the next PatientDepartmentDisease( so that it can match
        // just a disease with another one after it. Ending at "false)" it could also be satisfied
        // by the last disease in the list.
        ok("checked mark missing", summary, "departments/0/diseases/0/is_checked", "-",
            "tagDisplayName: Cardiology, isChecked: false), PatientDepartmentDisease(");
        ok("checked mark null", summary, "departments/0/diseases/1/is_checked", "null",
            "diseaseId: 207, diseaseName: familial hypercholesterolemia, tagDepartment: "
            "cardiology, "
            "tagDisplayName: Cardiology, isChecked: false)");
        ok("checked mark set", summary, "departments/0/diseases/0/is_checked", "true",
            "diseaseId: 118, diseaseName: long qt syndrome, tagDepartment: cardiology, "
            "tagDisplayName: Cardiology, isChecked: true)");
        // A count must be a JSON integer. Neither the text "3" is parsed nor 3.5 rounded; both
        // fail at the same key path.
        fails("count as text", summary, "departments/0/diseases/0/disease_count", R"("3")",
            "departments[0].diseases[0].disease_count");
        fails("count with fraction", summary, "departments/0/diseases/0/disease_count", "3.5",
            "departments[0].diseases[0].disease_count");
        fails("disease row that is no object", summary, "departments/0/diseases/1", "[]",
            "departments[0].diseases[1]");

        // An empty path replaces the whole answer, here with {}. Unlike the summary's departments,
        // the details' diseases may be missing or null.
        ok("details empty", details, "", "{}", "PatientDepartmentDetailsResponse(diseases: [])");
        ok("details diseases null", details, "diseases", "null",
            "PatientDepartmentDetailsResponse(diseases: [])");
        fails("details diseases of another kind", details, "diseases", "{}", "diseases");
        ok("disease without categories", details, "diseases/0/categories", "-",
            "PatientDepartmentDetailsDisease(id: 118, name: long qt syndrome, categories: [])");
        ok("category without records", details, "diseases/0/categories/0/records", "-",
            "clinicalEvidence: DiseaseClinicalEvidence.actionable, records: [])");
        ok("category evidence", details, "diseases/0/categories/1/clinical_evidence",
            R"("exploratory")", "clinicalEvidence: DiseaseClinicalEvidence.exploratory");
        // Evidence on a category is an enum matched by exact spelling, so "Notable" is refused. On
        // a record the key of the same name is free text, as the row with the lab's words shows.
        fails("category evidence capitalised", details, "diseases/0/categories/0/clinical_evidence",
            R"("Notable")", "diseases[0].categories[0].clinical_evidence");
        fails("category evidence missing", details, "diseases/0/categories/0/clinical_evidence",
            "-", "diseases[0].categories[0].clinical_evidence");
        ok("record evidence is any text", details,
            "diseases/0/categories/0/records/0/clinical_evidence", R"("whatever the lab said")",
            "clinicalEvidence: whatever the lab said,");
        // History on a record is an integer rather than a flag: 0 and 3 both decode and print as
        // numbers, while true, null and 1.5 are refused.
        ok("record history zero", details, "diseases/0/categories/0/records/0/family_history", "0",
            "familyHistory: 0,");
        ok("record history three", details, "diseases/0/categories/0/records/0/medical_history",
            "3", "medicalHistory: 3)");
        fails("record history boolean", details, "diseases/0/categories/0/records/0/family_history",
            "true", "diseases[0].categories[0].records[0].family_history");
        fails("record history null", details, "diseases/0/categories/0/records/0/family_history",
            "null", "diseases[0].categories[0].records[0].family_history");
        fails("record history with fraction", details,
            "diseases/0/categories/0/records/0/medical_history", "1.5",
            "diseases[0].categories[0].records[0].medical_history");
        fails("record gene missing", details, "diseases/0/categories/0/records/0/gene", "-",
            "diseases[0].categories[0].records[0].gene");
    }

    void rules()
    {
        QFETCH(QString, model);
        QFETCH(QString, path);
        QFETCH(QByteArray, replacement);
        QFETCH(QString, failingPath);
        QFETCH(QString, textHas);
        // The array owns the bytes that constData() points to, so it has to live until the lookup
        // is done.
        const QByteArray key = model.toUtf8();
        const auto answer = withEdit(departmentsFixture().at(key.constData()), path, replacement);
        // The model is a template argument and must be chosen at compile time, so the row's name
        // is mapped to a type here. Any name other than the first is decoded as the details model;
        // rows for a third model would need their own branch.
        const DecodeOutcome outcome = model == u"PatientDepartmentResponse"
            ? decodeOutcome<PatientDepartmentResponse>(answer)
            : decodeOutcome<PatientDepartmentDetailsResponse>(answer);
        verifyDecodingRule(outcome, failingPath, textHas);
    }

    void completeAnswersRoundTrip()
    {
        const auto& summaryAnswer = departmentsFixture().at("PatientDepartmentResponse");
        const auto summary = fromJson<PatientDepartmentResponse>(summaryAnswer);
        // QCOMPARE leaves the test function when it fails, so checking the size first also guards
        // the indexing below.
        QCOMPARE(summary.departments.size(), 2);
        QCOMPARE(summary.departments[0].diseases[1].diseaseCount, 0);
        // Comparing the keys with the sample catches a key that the decoder and the encoder both
        // ignore. The round trip on the next line could not see that, because both sides would
        // lack it equally.
        QCOMPARE(keyOutline(toJson(summary)), keyOutline(summaryAnswer));
        QCOMPARE(fromJson<PatientDepartmentResponse>(toJson(summary)), summary);

        const auto& detailsAnswer = departmentsFixture().at("PatientDepartmentDetailsResponse");
        const auto details = fromJson<PatientDepartmentDetailsResponse>(detailsAnswer);
        QCOMPARE(details.diseases[0].categories[0].records[0].familyHistory, 1);
        QCOMPARE(keyOutline(toJson(details)), keyOutline(detailsAnswer));
        QCOMPARE(fromJson<PatientDepartmentDetailsResponse>(toJson(details)), details);
    }

    void copyWithChangesOneField()
    {
        const auto summary = fromJson<PatientDepartmentResponse>(
            departmentsFixture().at("PatientDepartmentResponse"));
        // Taken by value, so that changing the second copy leaves this one as a reference to
        // compare with. The test relies on the first disease in the sample being unchecked: true
        // must differ from it and false must match it again.
        const PatientDepartmentDisease original = summary.departments[0].diseases[0];
        PatientDepartmentDisease checked = original;
        checked.isChecked = true;
        QVERIFY(checked != original);
        checked.isChecked = false;
        QCOMPARE(checked, original);
    }

    void textForm()
    {
        const auto details = fromJson<PatientDepartmentDetailsResponse>(
            departmentsFixture().at("PatientDepartmentDetailsResponse"));
        // The record's evidence prints as the bare word Actionable because it is stored as text;
        // an enum would print with its type name in front, as the category rows above expect.
        QCOMPARE(textOf(details.diseases[0].categories[0].records[0]),
            QStringLiteral("PatientDepartmentDetailsRecord(id: 5501, name: long qt syndrome 1, "
                           "gene: KCNQ1, clinicalEvidence: Actionable, "
                           "clinicalSignificanceClassification: pathogenic, familyHistory: 1, "
                           "medicalHistory: 0)"));
    }
};

// The test class is defined in a .cpp, so its moc output has to be included in the same source
// after the class.
ZQV_GUILESS_TEST_MAIN(DepartmentModelsTest)
#include "department_models_test.moc"
