/*
 * Checks how patient JSON turns into typed values and back. One sample document holds an answer
 * per model under the model's name; a test takes that answer, usually changes one key with
 * withEdit, and decodes it through decodeAs or fromJson. Some slots check the path and message of
 * a failure or a piece of the text form, others compare round trips, enum strings and the helpers
 * that accept either patient case. The model name selects both the answer and the C++ type, so the
 * two must stay in step.
 */
#include "features/patients/data/enums/patient_filter_mode.h"
#include "features/patients/data/models/patient/patient.h"
#include "features/patients/data/models/patient_physician/patient_physician.h"
#include "support/json_fixture.h"
#include "support/test_main.h"

#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

// The JSON is loaded on the first call and the same const value is handed out afterwards, so a
// test works on the result of withEdit and cannot alter what the next test reads.
const boost::json::value& patientRecordFixture()
{
    static const boost::json::value value = loadJsonFixture("models/patient_record.json");
    return value;
}

// Two names are matched and whatever else arrives is decoded as PatientPhysician, so a new model
// needs its own branch here or its rows would run against the wrong type.
DecodeOutcome decodeAs(const QString& model, const boost::json::value& json)
{
    if (model == u"PatientListModel")
        return decodeOutcome<PatientListModel>(json);
    if (model == u"PatientModel")
        return decodeOutcome<PatientModel>(json);
    return decodeOutcome<PatientPhysician>(json);
}

} // namespace

// Qt Test runs a slot once for each row added by its _data partner, and QFETCH finds a column by
// name and type, so both slots of a pair have to change together.
class PatientRecordModelsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One edit of a complete sample answer: either the key path that fails the whole
    // answer, or a piece of the decoded value's text form.
    void rules_data()
    {
        addDecodingRuleColumns();

        const QString row = "PatientListModel", full = "PatientModel", doctor = "PatientPhysician";
        // A row reads: title, model, slash-separated path of the edit, replacement as JSON text or
        // "-" to remove the key, then the expected text for ok or the expected error path for
        // fails.
        const auto ok = decodesRow;
        const auto fails = failsRow;

        ok("status wire string", full, "analysis_status", R"("Building Digital Twin")",
            "analysisStatus: AnalysisStatus.building");
        // The text form prints the enumerator instead of the wire string, and the two need not
        // resemble each other: "DNA Analyzed" comes out as ready.
        ok("status under another label", row, "analysis_status", R"("DNA Analyzed")",
            "analysisStatus: AnalysisStatus.ready");
        // Wire strings match by exact case: "Completed" is a known status, "completed" is refused.
        fails("status in other case", full, "analysis_status", R"("completed")", "analysis_status");
        fails("status missing", row, "analysis_status", "-", "analysis_status");
        fails("status null", full, "analysis_status", "null", "analysis_status");
        fails("status of another kind", row, "analysis_status", "3", "analysis_status");
        fails("gender capitalised", full, "gender", R"("Male")", "gender");
        // Unlike the status, gender may be null or absent, and both read as null; a string that is
        // present must still be a known one, as the capitalised row shows.
        ok("gender null", full, "gender", "null", "gender: null");
        ok("gender missing", row, "gender", "-", "gender: null");
        // The comma after the milliseconds is part of the check: it pins the end of the field, so
        // a form such as "00:00:00.000Z" would not match.
        ok("birth date alone is local midnight", row, "date_of_birth", R"("1980-05-17")",
            "dateOfBirth: 1980-05-17 00:00:00.000,");
        ok("birth date null", full, "date_of_birth", "null", "dateOfBirth: null");
        fails("birth date day first", full, "date_of_birth", R"("17/05/1980")", "date_of_birth");
        // Absent and null both give an empty list, but a value of another kind is an error and is
        // not treated as empty.
        ok("notes missing", full, "clinical_notes", "-", "clinicalNotes: []");
        ok("notes null", full, "clinical_notes", "null", "clinicalNotes: []");
        fails("notes of another kind", full, "clinical_notes", "{}", "clinical_notes");
        // The edit path and the reported path are written differently: clinical_notes/1/filepath
        // is the edit, clinical_notes[1].filepath the error, with the index counted from zero in
        // both.
        fails("note without filepath", full, "clinical_notes/1/filepath", "-",
            "clinical_notes[1].filepath");
        fails("note that is no object", full, "clinical_notes/0", "7", "clinical_notes[0]");
        fails("note date not ISO", full, "clinical_notes/0/created_at", R"("yesterday")",
            "clinical_notes[0].created_at");
        ok("report null", full, "report", "null", "report: null");
        // An empty object is not the same as null: it yields a report whose two fields are null,
        // while null yields no report at all.
        ok("report empty", full, "report", "{}",
            "report: PatientReport(createdTime: null, url: null)");
        // The completed flag picks the questionnaire's case. With false nothing else is needed;
        // with true the id becomes mandatory, while url and createdTime may still be absent.
        ok("questionnaire not completed", full, "questionnaire", R"({"completed": false})",
            "questionnaire: PatientQuestionnaire.empty(completed: false)");
        ok("questionnaire completed, bare", full, "questionnaire",
            R"({"completed": true, "id": 4})",
            "questionnaire: PatientQuestionnaire.completed(id: 4, completed: true, url: null, "
            "createdTime: null)");
        fails("questionnaire flag as text", full, "questionnaire", R"({"completed": "true"})",
            "questionnaire.completed");
        // The flag is required even when an id is there, so the case is not inferred from the
        // other keys and the error names the flag.
        fails("questionnaire without flag", full, "questionnaire", R"({"id": 4})",
            "questionnaire.completed");
        fails("completed questionnaire without id", full, "questionnaire", R"({"completed": true})",
            "questionnaire.id");
        fails("questionnaire missing", full, "questionnaire", "-", "questionnaire");
        fails("questionnaire null", full, "questionnaire", "null", "questionnaire");
        ok("weight whole", full, "weight", "72", "weight: 72,");
        // Only a JSON integer is accepted. 72.0 equals 72 in value but is parsed as a
        // floating-point number, so it fails just as 72.5 does.
        fails("weight with fraction", full, "weight", "72.5", "weight");
        fails("weight written as real", full, "weight", "72.0", "weight");
        // date_started is carried as plain text, so a string that is no date passes here although
        // date_of_birth would refuse it.
        ok("dates kept as text", full, "date_started", R"("sometime in March")",
            "dateStarted: sometime in March,");
        fails("id as text", row, "id", R"("1042")", "id");
        fails("email missing", row, "email", "-", "email");
        fails("sku of another kind", full, "sku", "7731", "sku");
        // The type asked for decides the case, not the tag: a list row tagged "details" still
        // prints as Patient.list. The tag may be absent, but if present it must be a string.
        ok("row read whatever its tag", row, "runtimeType", R"("details")", "Patient.list(");
        ok("tag missing", full, "runtimeType", "-", "Patient.details(");
        fails("tag of another kind", row, "runtimeType", "5", "runtimeType");
        ok("physician links optional", doctor, "zoom_link", "null", "zoomLink: null");
        fails("physician fullname missing", doctor, "fullname", "-", "fullname");
    }

    void rules()
    {
        QFETCH(QString, model);
        QFETCH(QString, path);
        QFETCH(QByteArray, replacement);
        QFETCH(QString, failingPath);
        QFETCH(QString, textHas);
        const QByteArray key = model.toUtf8();
        const auto answer = withEdit(patientRecordFixture().at(key.constData()), path, replacement);
        const DecodeOutcome outcome = decodeAs(model, answer);
        verifyDecodingRule(outcome, failingPath, textHas);
    }

    // A missing status gives the message that lists the wire strings; a refused value is
    // never quoted, since a patient's record holds it.
    void enumerationMessages_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("replacement"); // "-": key removed
        QTest::addColumn<QString>("message"); // empty: the generic text, without the value

        // Missing and null share this text. It is compared with the wire strings in their exact
        // order, so adding, renaming or moving a status means changing it here too.
        const QString statuses = "A value must be provided. Supported values: Awaiting Sample, "
                                 "Sample Received, Sample Extracted, DNA Sequenced, DNA Analyzed, "
                                 "Building Digital Twin, Awaiting Genetic Counseling, Not "
                                 "reachable, Completed, Analyzing";
        QTest::newRow("status missing") << "PatientListModel"
                                        << "analysis_status" << QByteArray("-") << statuses;
        QTest::newRow("status null") << "PatientModel"
                                     << "analysis_status" << QByteArray("null") << statuses;
        // The empty message sends this row to the branch that looks for "Kept private" in the
        // error, so the refused value must keep that wording.
        QTest::newRow("status unknown")
            << "PatientModel"
            << "analysis_status" << QByteArray(R"("Kept private")") << "";
        QTest::newRow("gender unknown") << "PatientModel"
                                        << "gender" << QByteArray(R"("Kept private")") << "";
    }

    void enumerationMessages()
    {
        QFETCH(QString, model);
        QFETCH(QString, key);
        QFETCH(QByteArray, replacement);
        QFETCH(QString, message);
        const QByteArray name = model.toUtf8();
        const DecodeOutcome outcome = decodeAs(
            model, withEdit(patientRecordFixture().at(name.constData()), key, replacement));
        QVERIFY(!outcome.decoded);
        QCOMPARE(outcome.failingPath, key);
        // With a message, the text has to sit between ": " and a closing bracket, so a further
        // status after "Analyzing" would make the comparison fail.
        if (message.isEmpty())
            QVERIFY2(!outcome.error.contains(u"Kept private"), qPrintable(outcome.error));
        else
            QVERIFY2(outcome.error.contains(QStringLiteral(": ") + message + u')'),
                qPrintable(outcome.error));
    }

    void completeRecordDecodesAndWritesBackItsKeys()
    {
        const auto& source = patientRecordFixture().at("PatientModel");
        const auto patient = fromJson<PatientModel>(source);
        QCOMPARE(patient.lastName, QStringLiteral("Lee"));
        QCOMPARE(patient.zip, QStringLiteral("97201"));
        QCOMPARE(patient.clinicalNotes.size(), 2);
        QCOMPARE(patient.clinicalNotes[1].createdAt,
            QDateTime(QDate(2024, 4, 19), QTime(14, 40, 12, 250), Qt::UTC));
        // get_if returns null when the variant holds the other case, so the check has to come
        // before the id is read.
        const auto* questionnaire
            = std::get_if<CompletedPatientQuestionnaire>(&patient.questionnaire);
        QVERIFY(questionnaire);
        QCOMPARE(questionnaire->id, 31);
        for (const char* model : { "PatientListModel", "PatientModel", "PatientPhysician" }) {
            const auto& answer = patientRecordFixture().at(model);
            const auto written = std::string(model) == "PatientListModel"
                ? toJson(fromJson<PatientListModel>(answer))
                : std::string(model) == "PatientModel" ? toJson(fromJson<PatientModel>(answer))
                                                       : toJson(fromJson<PatientPhysician>(answer));
            // Compares keys rather than values, which shows that writing neither drops nor invents
            // one; the equality checks after the loop cover the values.
            QCOMPARE(keyOutline(written), keyOutline(answer));
        }
        QCOMPARE(fromJson<PatientModel>(toJson(patient)), patient);
        const auto row = fromJson<PatientListModel>(patientRecordFixture().at("PatientListModel"));
        QCOMPARE(fromJson<PatientListModel>(toJson(row)), row);
    }

    void caseTagIsKeptButIsNoPartOfTheValue()
    {
        // The altered tag is stored and written back, yet the row still equals one decoded from
        // the unedited answer and its text form leaves the tag out.
        const auto answer = withEdit(
            patientRecordFixture().at("PatientListModel"), "runtimeType", R"("details")");
        const auto row = fromJson<PatientListModel>(answer);
        QCOMPARE(row.runtimeType.value, QStringLiteral("details"));
        QCOMPARE(toJson(row).as_object().at("runtimeType"), boost::json::value("details"));
        QCOMPARE(row, fromJson<PatientListModel>(patientRecordFixture().at("PatientListModel")));
        QVERIFY(!textOf(row).contains(u"runtimeType"));
        // A value built in code writes its own case name, last.
        const auto written = toJson(PatientModel {});
        QCOMPARE(written.as_object().at("runtimeType"), boost::json::value("details"));
        QCOMPARE(keyOutline(written).last(), QStringLiteral("runtimeType"));
    }

    void everyStatusWireStringMaps()
    {
        // Walks the enum's own table, so a status added there is covered without a change here.
        // The wire string is put between quotes unescaped and therefore must not contain a quote
        // or backslash.
        for (const auto& entry : EnumTraits<AnalysisStatus>::values) {
            const auto answer = withEdit(patientRecordFixture().at("PatientListModel"),
                "analysis_status", QByteArray("\"") + entry.wire + "\"");
            const auto row = fromJson<PatientListModel>(answer);
            QCOMPARE(row.analysisStatus, entry.value);
            QCOMPARE(row.statusString(), QString::fromUtf8(entry.wire));
        }
        QCOMPARE(enumText(AnalysisStatus::ready), QStringLiteral("AnalysisStatus.ready"));
        QCOMPARE(enumText(Gender::female), QStringLiteral("Gender.female"));
        QCOMPARE(enumText(PatientFilterMode::drug), QStringLiteral("PatientFilterMode.drug"));
        QCOMPARE(labelKey(PatientFilterMode::status), QStringLiteral("patients.filters.status"));
        // The unedited row holds female, so reading male proves that the edited value was used.
        QCOMPARE(fromJson<PatientListModel>(
                     withEdit(patientRecordFixture().at("PatientListModel"), "gender", R"("male")"))
                     .gender,
            Gender::male);
    }

    void derivedTextsOnEitherCase_data()
    {
        QTest::addColumn<QString>("caseName");
        QTest::addColumn<QByteArray>("sku"); // JSON, "-" for none
        QTest::addColumn<QString>("formattedSku");
        // Three sku states for each of the two models make six rows; an empty string and a missing
        // key must both show as "N/A".
        for (const char* c : { "PatientListModel", "PatientModel" }) {
            QTest::addRow("%s sku", c) << c << QByteArray(R"("ZQ-7731-AB")") << "ZQ-7731-AB";
            QTest::addRow("%s empty sku", c) << c << QByteArray(R"("")") << "N/A";
            QTest::addRow("%s no sku", c) << c << QByteArray("-") << "N/A";
        }
    }

    void derivedTextsOnEitherCase()
    {
        QFETCH(QString, caseName);
        QFETCH(QByteArray, sku);
        QFETCH(QString, formattedSku);
        const QByteArray key = caseName.toUtf8();
        const auto answer = withEdit(patientRecordFixture().at(key.constData()), "sku", sku);
        const Patient patient = caseName == u"PatientModel"
            ? Patient { fromJson<PatientModel>(answer) }
            : Patient { fromJson<PatientListModel>(answer) };
        // The qualification is needed because the fetched local variable has the same name and
        // hides the function.
        QCOMPARE(zqv::formattedSku(patient), formattedSku);
        // The last name comes first: firstName Ann and lastName Lee give "Lee Ann".
        QCOMPARE(fullName(patient), QStringLiteral("Lee Ann"));
        // The two sample answers carry different statuses, so the expected text depends on the
        // case.
        QCOMPARE(statusString(patient),
            caseName == u"PatientModel" ? QStringLiteral("Awaiting Genetic Counseling")
                                        : QStringLiteral("DNA Analyzed"));
        QCOMPARE(patientCommon(patient).email, QStringLiteral("ann.lee@example.org"));
    }

    void textForm()
    {
        const auto row = fromJson<PatientListModel>(patientRecordFixture().at("PatientListModel"));
        // The whole string is compared, so the order and spelling of the fields are fixed here
        // along with their values.
        QCOMPARE(textOf(Patient { row }),
            QStringLiteral("Patient.list(id: 1042, firstName: Ann, lastName: Lee, "
                           "email: ann.lee@example.org, analysisStatus: AnalysisStatus.ready, "
                           "gender: Gender.female, phoneNumber: +1 555 0142, sku: ZQ-7731-AB, "
                           "dateOfBirth: 1980-05-17 00:00:00.000, doctorName: Dr. Maria Okafor)"));
        QVERIFY(textOf(fromJson<PatientPhysician>(patientRecordFixture().at("PatientPhysician")))
                    .startsWith(u"PatientPhysician(id: 3, "));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the generated .moc has to be included
// after it, under this file's base name.
ZQV_GUILESS_TEST_MAIN(PatientRecordModelsTest)
#include "patient_record_models_test.moc"
