/*
 * Checks the decoding of a patient's drug row and of the full drug with its interactions, label
 * block, catalogue block and nested phenotype annotations. As in a table, a row of rules_data()
 * describes one edit to a sample and what must come of it, and rules() carries it out. Many rows
 * come in pairs that show where a key is optional and where a similar one is required. Apart from
 * the rules, the tests cover round trips, the display name that both models derive from the raw
 * name, and the printed row.
 */
#include "features/patients/data/models/patient_drug/patient_drug.h"
#include "features/patients/data/models/patient_drug_list/patient_drug_list.h"
#include "support/json_fixture.h"
#include "support/test_main.h"

#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

// The static is filled on the first call, so the file is parsed once for the whole run, and const
// keeps the samples the same for each row.
const boost::json::value& patientDrugsFixture()
{
    static const boost::json::value value = loadJsonFixture("models/patient_drugs.json");
    return value;
}

} // namespace

class PatientDrugModelsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rules_data()
    {
        addDecodingRuleColumns();

        const QString row = "PatientDrugList", drug = "PatientDrug";
        const auto ok = decodesRow;
        const auto fails = failsRow;

        // The expected text goes on into drugPhenotypes to show that a missing interactions list
        // becomes empty without affecting the list after it.
        ok("interactions missing", drug, "drug_interactions", "-",
            "drugInteractions: [], drugPhenotypes: [PatientDrugPhenotype(");
        ok("phenotypes null", drug, "drug_phenotypes", "null", "drugPhenotypes: [])");
        fails("interactions as object", drug, "drug_interactions", "{}", "drug_interactions");
        // The label block must be present as an object, but its contents are optional: null fails,
        // while {} decodes with its three texts null.
        fails("label block null", drug, "drug_information", "null", "drug_information");
        ok("label block empty", drug, "drug_information", "{}",
            "drugInformation: PatientDrugClinicalInformation(adverseReactions: null, "
            "contraindications: null, indicationsAndUsage: null)");
        fails("catalogue block missing", drug, "drug_info", "-", "drug_info");
        ok("brand names missing", drug, "drug_info/brand_names", "-", "brandNames: null,");
        // The therapeutic area is optional inside the catalogue block but required in the list
        // row, where null is refused further down.
        ok("therapeutic area missing from block", drug, "drug_info/therapeutic_area", "-",
            "therapeuticArea: null,");
        ok("fda null", drug, "drug_info/fda", "null", "fda: null)");
        // Not everything in the catalogue block is optional: phenotype and the guideline link must
        // be there, unlike brand names, therapeutic area and fda.
        fails("phenotype missing", drug, "drug_info/phenotype", "-", "drug_info.phenotype");
        fails("guideline link missing", drug, "drug_info/cpic_guideline_link", "-",
            "drug_info.cpic_guideline_link");
        fails("row therapeutic area null", row, "therapeutic_area", "null", "therapeutic_area");
        fails("row drug class missing", row, "drug_class", "-", "drug_class");
        // Replaces a whole interaction. Severity, text and the second drug id may be null; the
        // next row shows that the first drug id may not.
        ok("interaction partly unknown", drug, "drug_interactions/0",
            R"({"severity": null, "interaction_text": null, "drug_id_1": 311, "drug_id_2": null,
               "drug_name_1": "warfarin", "drug_name_2": "aspirin"})",
            "PatientDrugInteraction(severity: null, interactionText: null, drugId1: 311, drugId2: "
            "null,");
        fails("interaction first id null", drug, "drug_interactions/0/drug_id_1", "null",
            "drug_interactions[0].drug_id_1");
        ok("phenotype without alleles", drug, "drug_phenotypes/0/pharmgkb_annotations", "[]",
            "pharmgkbAnnotations: [])");
        // An empty allele list is fine but a missing one is an error, in contrast to the lists at
        // the top of the drug, where a missing key counts as empty.
        fails("phenotype alleles missing", drug, "drug_phenotypes/0/pharmgkb_annotations", "-",
            "drug_phenotypes[0].pharmgkb_annotations");
        fails("allele annotations missing", drug,
            "drug_phenotypes/0/pharmgkb_annotations/0/annotations", "-",
            "drug_phenotypes[0].pharmgkb_annotations[0].annotations");
        // The error path keeps the index at each of three nested lists. The id fails because
        // 1447.0 is parsed as a double, although the same id written as 1447 decodes.
        fails("annotation id written as real", drug,
            "drug_phenotypes/0/pharmgkb_annotations/0/annotations/0/clinical_annotation_id",
            "1447.0",
            "drug_phenotypes[0].pharmgkb_annotations[0].annotations[0].clinical_annotation_id");
        fails("annotation that is no object", drug,
            "drug_phenotypes/0/pharmgkb_annotations/0/annotations/1", R"("note")",
            "drug_phenotypes[0].pharmgkb_annotations[0].annotations[1]");
        fails("severity as text", drug, "drug_interactions/0/severity", R"("3")",
            "drug_interactions[0].severity");
    }

    void rules()
    {
        QFETCH(QString, model);
        QFETCH(QString, path);
        QFETCH(QByteArray, replacement);
        QFETCH(QString, failingPath);
        QFETCH(QString, textHas);
        const QByteArray key = model.toUtf8();
        const auto answer = withEdit(patientDrugsFixture().at(key.constData()), path, replacement);
        // Picks the decoded type from the row's model name, with PatientDrug for any name but
        // PatientDrugList.
        const DecodeOutcome outcome = model == u"PatientDrugList"
            ? decodeOutcome<PatientDrugList>(answer)
            : decodeOutcome<PatientDrug>(answer);
        verifyDecodingRule(outcome, failingPath, textHas);
    }

    void completeAnswersRoundTrip()
    {
        const auto& drugAnswer = patientDrugsFixture().at("PatientDrug");
        const auto drug = fromJson<PatientDrug>(drugAnswer);
        // Reaches through three nested lists to a known id, which shows that the values at the
        // bottom are really read and not just equal after a round trip.
        QCOMPARE(drug.drugPhenotypes[0].pharmgkbAnnotations[0].annotations[0].clinicalAnnotationId,
            1447);
        QCOMPARE(keyOutline(toJson(drug)), keyOutline(drugAnswer));
        QCOMPARE(fromJson<PatientDrug>(toJson(drug)), drug);
        const auto& rowAnswer = patientDrugsFixture().at("PatientDrugList");
        const auto row = fromJson<PatientDrugList>(rowAnswer);
        QCOMPARE(keyOutline(toJson(row)), keyOutline(rowAnswer));
        QCOMPARE(fromJson<PatientDrugList>(toJson(row)), row);
    }

    void displayNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("displayName");
        // Words get a capital first letter and lower-case remainder whatever their original case,
        // and a slash between blanks stays a word of its own.
        QTest::newRow("slash stays") << "ACETAMINOPHEN / codeine"
                                     << "Acetaminophen / Codeine";
        // Two blanks in the raw name become one in the display name.
        QTest::newRow("blanks collapse") << "WARFARIN  sodium"
                                         << "Warfarin Sodium";
        QTest::newRow("one letter") << "vitamin k"
                                    << "Vitamin K";
        // An empty name must give an empty display name, so taking a first letter has to cope with
        // there being none.
        QTest::newRow("empty") << ""
                               << "";
    }

    void displayNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, displayName);
        // Built by hand because the display name depends on the name alone. The row holds it
        // directly and the drug inside drugInfo, and both must give the same result.
        PatientDrugList row;
        row.name = name;
        QCOMPARE(row.displayName(), displayName);
        PatientDrug drug;
        drug.drugInfo.name = name;
        QCOMPARE(drug.displayName(), displayName);
    }

    void textForm()
    {
        const auto row = fromJson<PatientDrugList>(patientDrugsFixture().at("PatientDrugList"));
        // The text form prints the raw name, ACETAMINOPHEN / codeine, and not the display name
        // Acetaminophen / Codeine.
        QCOMPARE(textOf(row),
            QStringLiteral(
                "PatientDrugList(id: 311, name: ACETAMINOPHEN / codeine, "
                "phenotypeSummary: CYP2D6 poor metabolizer, drugClass: opioid analgesic, "
                "therapeuticArea: pain, clinicalRecommendationLevel: A, "
                "clinicalRecommendationFlag: avoid, clinicalSignificance: high)"));
    }
};

ZQV_GUILESS_TEST_MAIN(PatientDrugModelsTest)
#include "patient_drug_models_test.moc"
