/*
 * Checks the decoding of a patient's disease row and of the full disease with its variants.
 * rules() applies one edit per row to a sample and passes the outcome on for checking against the
 * expected error path or text. The two models treat keys of the same name differently, evidence
 * above all: the row holds an enum, while the disease and its variants hold free text. Further
 * tests go through the enum's wire strings, its error messages, the round trips and the printed
 * row.
 */
#include "features/patients/data/models/patient_disease/patient_disease.h"
#include "features/patients/data/models/patient_disease_list/patient_disease_list.h"
#include "support/json_fixture.h"
#include "support/test_main.h"

#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

// Read from disk on the first call and then reused. The const reference keeps a row's edit from
// changing the sample for later rows.
const boost::json::value& patientDiseasesFixture()
{
    static const boost::json::value value = loadJsonFixture("models/patient_diseases.json");
    return value;
}

} // namespace

class PatientDiseaseModelsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rules_data()
    {
        // Columns come before rows, as Qt Test requires. The rows below then give model, path,
        // replacement and the expected text or error path.
        addDecodingRuleColumns();

        const QString row = "PatientDiseaseList", disease = "PatientDiseaseModel";
        const auto ok = decodesRow;
        const auto fails = failsRow;

        // Three ways to say "no variants" end in the same empty list: key missing, null and []. An
        // object is still refused, so the leniency covers absence and not a wrong kind.
        ok("variants missing", disease, "variants", "-", "variants: [])");
        ok("variants null", disease, "variants", "null", "variants: [])");
        ok("variants empty", disease, "variants", "[]", "variants: [])");
        fails("variants as object", disease, "variants", "{}", "variants");
        fails("disease block missing", disease, "disease", "-", "disease");
        // Here the list itself is required: missing or null is an error, and just an explicit []
        // gives an empty list.
        fails("sample analysis missing", row, "sample_analysis", "-", "sample_analysis");
        fails("sample analysis null", row, "sample_analysis", "null", "sample_analysis");
        ok("sample analysis empty", row, "sample_analysis", "[]", "sampleAnalysis: [])");
        fails("sample analysis item without gene", row, "sample_analysis/0/gene", "-",
            "sample_analysis[0].gene");
        // The row's evidence is an enum with lower-case wire strings, so "Actionable" fails. The
        // same word is accepted further down for the disease and the variant, where evidence is
        // plain text.
        fails("row evidence capitalised", row, "clinical_evidence", R"("Actionable")",
            "clinical_evidence");
        fails("row evidence missing", row, "clinical_evidence", "-", "clinical_evidence");
        ok("disease evidence is any text", disease, "disease/clinical_evidence", R"("Actionable")",
            "clinicalEvidence: Actionable,");
        ok("variant evidence is any text", disease, "variants/0/clinical_evidence",
            R"("Actionable")", "clinicalEvidence: Actionable,");
        // A real field takes a JSON integer and prints 3 as 3.0. The widening goes one way, as
        // integer fields such as position refuse a real.
        ok("whole score is a real", row, "clinical_significance_score", "3",
            "clinicalSignificanceScore: 3.0,");
        fails("score as text", row, "clinical_significance_score", R"("3")",
            "clinical_significance_score");
        // History is a boolean in these models, so the number 1 is refused and not read as true.
        fails("row history as number", row, "family_history", "1", "family_history");
        fails("disease history as number", disease, "disease/family_history", "1",
            "disease.family_history");
        fails("variant history as number", disease, "variants/0/family_history", "1",
            "variants[0].family_history");
        ok("code missing", disease, "disease/icd10_code", "-", "icd10Code: null)");
        ok("code null", disease, "disease/icd10_code", "null", "icd10Code: null)");
        // The order is an optional integer: null gives no value and 2 gives 2, but 2.5 is an error
        // and is not treated as absent.
        ok("history order null", disease, "variants/0/family_history_order", "null",
            "familyHistoryOrder: null,");
        ok("history order whole", disease, "variants/0/family_history_order", "2",
            "familyHistoryOrder: 2,");
        fails("history order with fraction", disease, "variants/0/family_history_order", "2.5",
            "variants[0].family_history_order");
        // The two impairment keys are separate fields with the same sample value, high. Removing
        // one leaves it null and does not fill it from the other, which this row and the next show
        // from both sides.
        ok("only the odd impairment key", disease, "variants/0/protein_function_impairment_level",
            "-",
            "posproteinFunctionImpairmentLevelition: high, proteinFunctionImpairmentLevel: null,");
        ok("only the plain impairment key", disease,
            "variants/0/posprotein_function_impairment_levelition", "-",
            "posproteinFunctionImpairmentLevelition: null, proteinFunctionImpairmentLevel: high,");
        // The value is whole, but written with .0 it is parsed as a double, which an integer field
        // refuses.
        fails("position as real", disease, "variants/0/position", "2583542.0",
            "variants[0].position");
        // The replacement holds a gene and nothing else, so the error names amino_acid_change as
        // the key that stops decoding, with index 1 for the second variant.
        fails("second variant broken", disease, "variants/1", R"({"gene": "KCNH2"})",
            "variants[1].amino_acid_change");
    }

    void rules()
    {
        QFETCH(QString, model);
        QFETCH(QString, path);
        QFETCH(QByteArray, replacement);
        QFETCH(QString, failingPath);
        QFETCH(QString, textHas);
        const QByteArray key = model.toUtf8();
        const auto answer
            = withEdit(patientDiseasesFixture().at(key.constData()), path, replacement);
        // Maps the row's model name to the type to decode. Names other than PatientDiseaseList go
        // to PatientDiseaseModel, so a new model needs a branch here before rows can use it.
        const DecodeOutcome outcome = model == u"PatientDiseaseList"
            ? decodeOutcome<PatientDiseaseList>(answer)
            : decodeOutcome<PatientDiseaseModel>(answer);
        verifyDecodingRule(outcome, failingPath, textHas);
    }

    void everyEvidenceWireStringMaps()
    {
        // Walking the enum's own table means that an entry added there is tested without a change
        // here. The wire string is put in quotes because withEdit expects JSON text.
        for (const auto& entry : EnumTraits<DiseaseClinicalEvidence>::values) {
            const auto answer = withEdit(patientDiseasesFixture().at("PatientDiseaseList"),
                "clinical_evidence", QByteArray("\"") + entry.wire + "\"");
            QCOMPARE(fromJson<PatientDiseaseList>(answer).clinicalEvidence, entry.value);
        }
        // The printed form uses the type and enumerator names and is separate from the wire
        // string, which is the bare word notable.
        QCOMPARE(enumText(DiseaseClinicalEvidence::notable),
            QStringLiteral("DiseaseClinicalEvidence.notable"));
    }

    // Missing, the evidence lists its wire strings; a refused value is not quoted.
    void evidenceMessages()
    {
        // A removed key and an explicit null must give the same message. The list in it follows
        // the order actionable, significant, notable, exploratory.
        for (const QByteArray missing : { QByteArray("-"), QByteArray("null") }) {
            const auto outcome = decodeOutcome<PatientDiseaseList>(withEdit(
                patientDiseasesFixture().at("PatientDiseaseList"), "clinical_evidence", missing));
            QVERIFY2(outcome.error.contains(u": A value must be provided. Supported values: "
                                            u"actionable, significant, notable, exploratory)"),
                qPrintable(outcome.error));
        }
        const auto unknown = decodeOutcome<PatientDiseaseList>(
            withEdit(patientDiseasesFixture().at("PatientDiseaseList"), "clinical_evidence",
                R"("Kept private")"));
        // Confirms first that decoding failed at the evidence key. Without this, an outcome with
        // no error text would also pass the check that the value is not quoted.
        QCOMPARE(unknown.failingPath, QStringLiteral("clinical_evidence"));
        QVERIFY2(!unknown.error.contains(u"Kept private"), qPrintable(unknown.error));
    }

    void completeAnswersRoundTrip()
    {
        const auto& rowAnswer = patientDiseasesFixture().at("PatientDiseaseList");
        const auto row = fromJson<PatientDiseaseList>(rowAnswer);
        QCOMPARE(row.clinicalSignificanceScore, 4.5);
        // The keys are held against the sample as well, since the round trip below would not
        // notice a key that is dropped both on reading and on writing.
        QCOMPARE(keyOutline(toJson(row)), keyOutline(rowAnswer));
        QCOMPARE(fromJson<PatientDiseaseList>(toJson(row)), row);

        const auto& diseaseAnswer = patientDiseasesFixture().at("PatientDiseaseModel");
        const auto disease = fromJson<PatientDiseaseModel>(diseaseAnswer);
        QCOMPARE(disease.variants[0].position, 2583542);
        // An order without a value is std::nullopt after decoding, which keeps it apart from an
        // order of 0.
        QCOMPARE(disease.variants[0].medicalHistoryOrder, std::nullopt);
        const auto written = toJson(disease);
        QCOMPARE(keyOutline(written), keyOutline(diseaseAnswer));
        // A real written from a whole number stays a real.
        QVERIFY(written.at("variants").at(0).at("clinical_review_status_score").is_double());
        QCOMPARE(fromJson<PatientDiseaseModel>(written), disease);
    }

    void textForm()
    {
        const auto row
            = fromJson<PatientDiseaseList>(patientDiseasesFixture().at("PatientDiseaseList"));
        // The full text pins the field order and the format of each kind: the enum with its type
        // name, the real as 4.5, booleans as words and the nested sample analysis in brackets.
        QCOMPARE(textOf(row),
            QStringLiteral("PatientDiseaseList(id: 118, name: long qt syndrome, "
                           "clinicalEvidence: DiseaseClinicalEvidence.actionable, "
                           "clinicalEvidenceSource: clinvar, clinicalSignificanceScore: 4.5, "
                           "clinicalSignificanceClassification: likely_pathogenic, "
                           "medicalHistory: false, familyHistory: true, sampleAnalysis: "
                           "[PatientDiseaseSampleAnalysis(gene: KCNQ1, "
                           "clinicalSignificanceClassification: pathogenic, "
                           "clinicalEvidenceSource: clinvar)])"));
    }
};

ZQV_GUILESS_TEST_MAIN(PatientDiseaseModelsTest)
#include "patient_disease_models_test.moc"
