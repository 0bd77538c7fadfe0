// The patient list and a patient's record, departments, diseases, drugs and documents.
#include "sample_backend.h"

#include <QSet>

namespace zqv::sample {

namespace {

// Strongest first. The position is the rank used to compare variants, and it is also the order of
// the categories in the department details.
const char* const evidenceOrder[] = { "actionable", "significant", "notable", "exploratory" };

// A lower rank is stronger: "actionable" is 0 and "exploratory" is 3. Any other text gets 4 and so
// comes after all known ones. Both the loop's limit and the 4 must follow the length of the list
// above.
int evidenceRank(const QString& evidence)
{
    for (int rank = 0; rank < 4; ++rank)
        if (evidence == QLatin1StringView(evidenceOrder[rank]))
            return rank;
    return 4;
}

// Returns pointers into the patient's own data, in the order of the record, so they hold only
// while the patient's variants are left unchanged. The list is empty when the patient has no
// variant of the disease.
QList<const json::object*> variantsOf(const json::object& patient, qint64 diseaseId)
{
    QList<const json::object*> variants;
    for (const json::value& value : patient.at("variants").as_array())
        if (idOf(value.as_object(), "disease") == diseaseId)
            variants.append(&value.as_object());
    return variants;
}

/// The variant that decides a disease's evidence: the strongest, then the highest score.
const json::object& leadingVariant(const QList<const json::object*>& variants)
{
    // The list must not be empty; callers make sure of that before they ask for a disease's row or
    // record.
    const json::object* best = variants.first();
    for (const json::object* variant : variants) {
        const int rank = evidenceRank(textOf(*variant, "clinical_evidence"));
        const int bestRank = evidenceRank(textOf(*best, "clinical_evidence"));
        // The score counts only between equal ranks: "actionable" with 0.2 beats "significant"
        // with 0.9. On a full tie the earlier variant stays, as the comparison is strict.
        if (rank < bestRank
            || (rank == bestRank
                && variant->at("clinical_significance_score").to_number<double>()
                    > best->at("clinical_significance_score").to_number<double>()))
            best = variant;
    }
    return *best;
}

// One variant with the flag is enough to set it for the whole disease; no variants give false.
// Each variant must hold the key as a boolean.
bool anyOf(const QList<const json::object*>& variants, const char* key)
{
    return std::any_of(variants.begin(), variants.end(),
        [key](const json::object* variant) { return variant->at(key).as_bool(); });
}

/// A genotype's alleles, written apart by "/": "G/A", "CAG(18)/CAG(42)".
QStringList allelesOf(const QString& genotype)
{
    return genotype.split(u'/');
}

json::value variantJson(const json::object& variant)
{
    // Works on a copy, so the derived fields never enter the world's data. The disease is dropped,
    // because the record that holds these variants names it once for all of them.
    json::object answer = variant;
    answer.erase("disease");
    const QStringList standard = allelesOf(textOf(variant, "standard_genotype"));
    const QStringList patient = allelesOf(textOf(variant, "patient_genotype"));
    // Needs two different alleles: "G/A" is heterozygous, while "A/A" and a single "A" count as
    // homozygous.
    const bool heterozygous = patient.size() == 2 && patient.at(0) != patient.at(1);
    // The last alleles are the starting values. The loop then prefers a patient's allele that the
    // standard lacks: standard "G/G" and patient "A/G" start with G and G, then A is found missing
    // from the standard, so the change reads "G>A".
    QString reference = standard.value(standard.size() - 1);
    QString alternate = patient.value(patient.size() - 1);
    for (const QString& allele : patient)
        if (!standard.contains(allele))
            alternate = allele;
    // Values given in the world win; these three fields are derived only where the variant lacks
    // them.
    if (!answer.contains("standard_dna"))
        answer["standard_dna"] = jsonText(reference);
    if (!answer.contains("patient_dna"))
        answer["patient_dna"] = jsonText(alternate);
    if (!answer.contains("base_change"))
        answer["base_change"] = jsonText(reference + u'>' + alternate);
    answer["zygosity"] = heterozygous ? "Heterozygous" : "Homozygous";
    answer["carrier_gene"] = variant.at("gene");
    answer["carrier_gene_status"] = heterozygous ? "Heterozygous carrier" : "Homozygous carrier";
    // These keys are sent as null rather than left out.
    answer["family_history_order"] = nullptr;
    answer["medical_history_order"] = nullptr;
    answer["posprotein_function_impairment_levelition"] = nullptr;
    return answer;
}

// Turns "actionable" into "Actionable" for display. The text must not be empty, since its first
// letter is replaced.
QString title(const char* evidence)
{
    QString text = QString::fromLatin1(evidence);
    text[0] = text[0].toUpper();
    return text;
}

// Used both for the doctor's name in a row and for the search in the patient list, so a change of
// its form changes what a search finds.
QString fullName(const json::object& person)
{
    return textOf(person, "first_name") + u' ' + textOf(person, "last_name");
}

} // namespace

json::value SampleBackend::patientRow(const json::object& patient) const
{
    json::object row;
    // A key the patient lacks is sent as null, so every row has the same keys.
    for (const char* key : { "id", "first_name", "last_name", "email", "analysis_status", "gender",
             "phone_number", "sku", "date_of_birth" })
        row[key] = patient.contains(key) ? patient.at(key) : json::value();
    // The name is null both when the patient has no doctor and when no account has the doctor's
    // id.
    const auto doctor = optionalIdOf(patient, "doctor");
    const json::object* physician = doctor ? m_world.find("accounts", *doctor) : nullptr;
    row["doctor_name"] = physician ? json::value(jsonText(fullName(*physician))) : json::value();
    return row;
}

json::value SampleBackend::patientRecord(const json::object& patient) const
{
    json::object record;
    // As in the row, missing fields become null here; some of them are given a better default
    // further down, so this loop must run first.
    for (const char* key : { "id", "first_name", "last_name", "email", "analysis_status", "gender",
             "sku", "phone_number", "weight", "status", "date_started", "date_kit_received",
             "address_street_1", "address_street_2", "address_city", "address_state",
             "address_postal", "address_country", "date_of_birth", "is_initialized" })
        record[key] = patient.contains(key) ? patient.at(key) : json::value();
    record["account_type"] = "patient";
    record["locale"] = "en";
    record["data_source"] = "Corvantis laboratory";
    // Only an address with a street but without a country gets this default. A patient with no
    // address at all keeps the null, and a given country is not touched.
    if (!patient.contains("address_country") && patient.contains("address_street_1"))
        record["address_country"] = "US";
    // Replaces the null from the loop above: a patient counts as initialized unless the world says
    // otherwise.
    if (!patient.contains("is_initialized"))
        record["is_initialized"] = true;
    json::array notes;
    for (const json::value& value : patient.at("clinical_notes").as_array()) {
        const json::object& note = value.as_object();
        // The path is built from the stored file's name, while "filename" is a field of its own.
        // The folders used in this record, notes, reports and questionnaires, are the ones the
        // files route below accepts.
        notes.push_back(
            json::object { { "id", note.at("id") }, { "created_at", note.at("created_at") },
                { "filepath", jsonText(QStringLiteral("/notes/") + textOf(note, "file")) },
                { "filename", note.at("filename") } });
    }
    record["clinical_notes"] = std::move(notes);
    // The key must be present in the patient, with null for no report. The file's name is added
    // only together with a report.
    if (const json::value& report = patient.at("report"); report.is_object()) {
        record["report"] = json::object { { "created_time", report.at("created_time") },
            { "url", jsonText(QStringLiteral("/reports/") + textOf(report.as_object(), "file")) } };
        record["report_filename"] = report.at("file");
    } else {
        record["report"] = nullptr;
    }
    if (const json::value& form = patient.at("questionnaire"); form.is_object()) {
        record["questionnaire"] = json::object { { "id", form.at("id") }, { "completed", true },
            { "url",
                jsonText(QStringLiteral("/questionnaires/") + textOf(form.as_object(), "file")) },
            { "created_time", form.at("created_time") } };
        record["questionnaire_filename"] = form.at("file");
    } else {
        // A missing questionnaire is an object that says it is not completed, unlike a missing
        // report, which is null.
        record["questionnaire"] = json::object { { "completed", false } };
    }
    return record;
}

json::value SampleBackend::departmentsOf(const json::object& patient) const
{
    json::array departments;
    // Every department is listed, also for a patient with no finding in it; only the counts depend
    // on the patient.
    for (const json::value& value : m_world.list("departments")) {
        const json::object& department = value.as_object();
        json::array diseases;
        for (const json::value& diseaseId : department.at("active").as_array()) {
            // "active" holds the ids of diseases; an id that the world does not know is skipped.
            const json::object* disease = m_world.find("diseases", diseaseId.to_number<qint64>());
            if (!disease)
                continue;
            // The count is the number of this patient's variants for the disease, so it can be 0
            // and the disease is still listed.
            diseases.push_back(
                json::object { { "disease_count", variantsOf(patient, idOf(*disease)).size() },
                    { "disease_id", idOf(*disease) }, { "disease_name", disease->at("name") },
                    { "tag_department", department.at("tag") },
                    { "tag_display_name", department.at("name") } });
        }
        departments.push_back(json::object { { "id", department.at("id") },
            { "name", department.at("name") }, { "diseases", std::move(diseases) } });
    }
    return json::object { { "departments", std::move(departments) } };
}

json::value SampleBackend::departmentDetails(const json::object& patient, const QString& ids) const
{
    json::array diseases;
    // Takes ids parted by commas and answers in the order asked: "7, 3" gives 7 first. Empty parts
    // and unknown ids are skipped without an error, and an id given twice is answered twice.
    for (const QString& text : ids.split(u',', Qt::SkipEmptyParts)) {
        const json::object* disease = m_world.find("diseases", text.trimmed().toLongLong());
        if (!disease)
            continue;
        const QList<const json::object*> variants = variantsOf(patient, idOf(*disease));
        json::array categories;
        // Going through the fixed order, not the variants, puts the strongest category first. A
        // variant whose evidence is not in that list appears in no category.
        for (const char* evidence : evidenceOrder) {
            json::array records;
            for (const json::object* variant : variants) {
                if (textOf(*variant, "clinical_evidence") != QLatin1StringView(evidence))
                    continue;
                // Each record is one variant but carries the disease's name. The two history flags
                // are the numbers 1 and 0 here, whereas the disease row and record send booleans.
                records.push_back(
                    json::object { { "id", variant->at("id") }, { "name", disease->at("name") },
                        { "gene", variant->at("gene") }, { "clinical_evidence", evidence },
                        { "clinical_significance_classification",
                            variant->at("clinical_significance_classification") },
                        { "family_history", variant->at("family_history").as_bool() ? 1 : 0 },
                        { "medical_history", variant->at("medical_history").as_bool() ? 1 : 0 } });
            }
            // A category without records is left out. The disease itself stays, so one without any
            // variant is sent with an empty list of categories.
            if (!records.empty())
                categories.push_back(json::object { { "name", jsonText(title(evidence)) },
                    { "clinical_evidence", evidence }, { "records", std::move(records) } });
        }
        diseases.push_back(json::object { { "id", idOf(*disease) }, { "name", disease->at("name") },
            { "categories", std::move(categories) } });
    }
    return json::object { { "diseases", std::move(diseases) } };
}

// The patient must have at least one variant of the disease and the world must know it. The
// diseases route ensures the first by taking its ids from the variants themselves.
json::value SampleBackend::diseaseRow(const json::object& patient, qint64 diseaseId) const
{
    const QList<const json::object*> variants = variantsOf(patient, diseaseId);
    // Evidence, source, score and classification all come from this one variant, so they fit
    // together; the history flags are gathered from all the variants.
    const json::object& lead = leadingVariant(variants);
    json::array analysis;
    for (const json::object* variant : variants)
        analysis.push_back(json::object { { "gene", variant->at("gene") },
            { "clinical_significance_classification",
                variant->at("clinical_significance_classification") },
            { "clinical_evidence_source", variant->at("clinical_evidence_source") } });
    return json::object { { "id", diseaseId },
        { "name", m_world.find("diseases", diseaseId)->at("name") },
        { "clinical_evidence", lead.at("clinical_evidence") },
        { "clinical_evidence_source", lead.at("clinical_evidence_source") },
        { "clinical_significance_score",
            lead.at("clinical_significance_score").to_number<double>() },
        { "clinical_significance_classification", lead.at("clinical_significance_classification") },
        { "medical_history", anyOf(variants, "medical_history") },
        { "family_history", anyOf(variants, "family_history") },
        { "sample_analysis", std::move(analysis) } };
}

// Has the same needs as the row: a known disease and at least one variant, which the route checks
// before it calls this.
json::value SampleBackend::diseaseRecord(const json::object& patient, qint64 diseaseId) const
{
    const QList<const json::object*> variants = variantsOf(patient, diseaseId);
    const json::object& disease = *m_world.find("diseases", diseaseId);
    json::array variantList;
    for (const json::object* variant : variants)
        variantList.push_back(variantJson(*variant));
    return json::object {
        { "disease",
            json::object { { "id", diseaseId }, { "name", disease.at("name") },
                { "description", disease.at("description") },
                { "family_history", anyOf(variants, "family_history") },
                { "medical_history", anyOf(variants, "medical_history") },
                { "clinical_evidence", leadingVariant(variants).at("clinical_evidence") },
                { "medgen_id", disease.at("medgen_id") },
                { "icd10_code", disease.at("icd10_code") } } },
        { "variants", std::move(variantList) }
    };
}

// Joins two sources: name, class and area come from the world's drug, while level, flag,
// significance and phenotypes come from the patient's entry. Both the drug and its area must exist
// in the world.
json::value SampleBackend::drugRow(const json::object& patientDrug) const
{
    const json::object& drug = *m_world.find("drugs", idOf(patientDrug, "drug"));
    // Each phenotype becomes its gene and summary, joined by commas, for example "CYP2C19 Poor
    // metabolizer, CYP2D6 Normal metabolizer".
    QStringList phenotypes;
    for (const json::value& value : patientDrug.at("phenotypes").as_array())
        phenotypes.append(textOf(value.as_object(), "gene") + u' '
            + textOf(value.as_object(), "phenotype_summary"));
    return json::object { { "id", drug.at("id") }, { "name", drug.at("name") },
        { "phenotype_summary", jsonText(phenotypes.join(QStringLiteral(", "))) },
        { "drug_class", drug.at("drug_class") },
        { "therapeutic_area", m_world.find("therapeutic_areas", idOf(drug, "area"))->at("name") },
        { "clinical_recommendation_level", patientDrug.at("level") },
        { "clinical_recommendation_flag", patientDrug.at("flag") },
        { "clinical_significance", patientDrug.at("significance") } };
}

json::value SampleBackend::drugRecord(const json::object& patientDrug) const
{
    // Area and phenotype text are taken from the row, so the list and the record agree. The row is
    // held by value, because the result it is taken from ends with this statement.
    const json::object row = drugRow(patientDrug).as_object();
    const qint64 drugId = idOf(patientDrug, "drug");
    const json::object& drug = *m_world.find("drugs", drugId);
    QStringList brands;
    for (const json::value& brand : drug.at("brand_names").as_array())
        brands.append(textOf(&brand));
    json::array interactions;
    // An interaction is stored once as a pair in either order, so both places are compared.
    for (const json::value& value : m_world.list("interactions")) {
        const json::array& pair = value.as_object().at("drugs").as_array();
        const qint64 first = pair.at(0).to_number<qint64>();
        const qint64 second = pair.at(1).to_number<qint64>();
        // This drug is passed first and the other one second: for the pair 4 and 9, the record of
        // drug 9 asks for the interaction of 9 with 4.
        if (first == drugId || second == drugId)
            interactions.push_back(interaction(drugId, first == drugId ? second : first));
    }
    json::array phenotypes;
    for (const json::value& value : patientDrug.at("phenotypes").as_array()) {
        const json::object& phenotype = value.as_object();
        json::array alleles;
        for (const json::value& alleleValue : phenotype.at("alleles").as_array()) {
            const json::object& allele = alleleValue.as_object();
            json::array annotations;
            // The allele's name is repeated in each annotation, so that an annotation can be read
            // without the allele that holds it.
            for (const json::value& annotation : allele.at("annotations").as_array())
                annotations.push_back(
                    json::object { { "allele_function", annotation.at("allele_function") },
                        { "annotation_text", annotation.at("text") },
                        { "category", annotation.at("category") },
                        { "clinical_annotation_id", annotation.at("id") },
                        { "genotype_allele", allele.at("allele") } });
            alleles.push_back(json::object { { "genotype_allele", allele.at("allele") },
                { "annotations", std::move(annotations) } });
        }
        phenotypes.push_back(json::object { { "id", phenotype.at("id") },
            { "allele_function", phenotype.at("allele_function") },
            { "diplotype", phenotype.at("diplotype") }, { "gene", phenotype.at("gene") },
            { "phenotype_summary", phenotype.at("phenotype_summary") },
            { "pharmgkb_annotations", std::move(alleles) } });
    }
    // The drug's id is sent twice, at the top and inside "drug_info".
    return json::object { { "id", drugId },
        { "drug_info",
            json::object { { "id", drugId }, { "name", drug.at("name") },
                { "brand_names", jsonText(brands.join(QStringLiteral(", "))) },
                { "description", drug.at("description") }, { "drug_class", drug.at("drug_class") },
                { "therapeutic_area", row.at("therapeutic_area") },
                { "phenotype", row.at("phenotype_summary") },
                { "cpic_guideline_link", drug.at("cpic_guideline_link") },
                { "clinical_recommendation_level", patientDrug.at("level") },
                { "clinical_recommendation_flag", patientDrug.at("flag") },
                { "clinical_significance", patientDrug.at("significance") } } },
        { "drug_information",
            json::object { { "adverse_reactions", drug.at("adverse_reactions") },
                { "contraindications", drug.at("contraindications") },
                { "indications_and_usage", drug.at("indications_and_usage") } } },
        { "drug_interactions", std::move(interactions) },
        { "drug_phenotypes", std::move(phenotypes) } };
}

void SampleBackend::installPatients()
{
    signedIn("GET", QStringLiteral("/api/v1/patients/"),
        [this](const Request& request, json::object& account) {
            // Spaces at the ends are dropped and runs of them become one, so "  Ann   Lee " can
            // match "Ann Lee". A search of nothing but spaces becomes empty and filters nothing.
            const QString search = request.queryText(QStringLiteral("search")).simplified();
            QSet<qint64> diseases, drugs;
            // A filter with several values repeats its key, as in "diseases=3&diseases=8".
            for (const QString& id : request.query.allQueryItemValues(QStringLiteral("diseases")))
                diseases.insert(id.toLongLong());
            for (const QString& id : request.query.allQueryItemValues(QStringLiteral("drugsv2")))
                drugs.insert(id.toLongLong());
            // Statuses are texts, so they are decoded fully; otherwise an encoded space would
            // never equal the one in the patient's status.
            const QStringList statuses
                = request.query.allQueryItemValues(QStringLiteral("statuses"), QUrl::FullyDecoded);
            json::array rows;
            for (const json::value& value : m_world.list("patients")) {
                const json::object& patient = value.as_object();
                // Visibility comes before the filters: a patient this account may not see is left
                // out silently rather than answered with a refusal.
                if (!visiblePatient(account, idOf(patient)))
                    continue;
                const QString name = fullName(patient);
                // The name is tried in both orders, so "Ann Lee" and "Lee Ann" find the same
                // patient. Parts of a name or of the e-mail address are enough, and case does not
                // matter.
                const QString reversed
                    = textOf(patient, "last_name") + u' ' + textOf(patient, "first_name");
                if (!search.isEmpty() && !name.contains(search, Qt::CaseInsensitive)
                    && !reversed.contains(search, Qt::CaseInsensitive)
                    && !textOf(patient, "email").contains(search, Qt::CaseInsensitive))
                    continue;
                if (!statuses.isEmpty() && !statuses.contains(textOf(patient, "analysis_status")))
                    continue;
                // True when the patient has at least one of the wanted ids. Values within one
                // filter are alternatives, but a patient must pass every filter that is given.
                const auto holds = [&](const char* list, const char* key, const QSet<qint64>& ids) {
                    for (const json::value& entry : patient.at(list).as_array())
                        if (ids.contains(idOf(entry.as_object(), key)))
                            return true;
                    return false;
                };
                // An empty set means that the filter was not asked for; without this check it
                // would match nobody and empty the list.
                if (!diseases.isEmpty() && !holds("variants", "disease", diseases))
                    continue;
                if (!drugs.isEmpty() && !holds("drugs", "drug", drugs))
                    continue;
                rows.push_back(patientRow(patient));
            }
            return Response::json(rows);
        });

    // Shared start of all routes for one patient. The pattern's first capture must be the
    // patient's id, so further captures start at 2. The answer runs only for a patient the account
    // may see.
    const auto patientRoute = [this](const QString& pattern,
                                  std::function<Response(const Request&, json::object&)> answer) {
        signedIn("GET", pattern, [this, answer](const Request& request, json::object& account) {
            json::object* patient = visiblePatient(account, request.number(1));
            return patient ? answer(request, *patient) : patientRefusal(request.number(1));
        });
    };
    patientRoute(
        QStringLiteral("/api/v1/patients/(\\d+)/"), [this](const Request&, json::object& patient) {
            return Response::json(patientRecord(patient));
        });
    patientRoute(QStringLiteral("/api/v1/patients/(\\d+)/department-diseases/"),
        [this](const Request&, json::object& patient) {
            return Response::json(departmentsOf(patient));
        });
    patientRoute(QStringLiteral("/api/v1/patients/(\\d+)/department-diseases/details/"),
        [this](const Request& request, json::object& patient) {
            // The wanted diseases come in the one parameter "d", parted by commas, not as repeated
            // keys like the filters of the patient list.
            return Response::json(
                departmentDetails(patient, request.queryText(QStringLiteral("d"))));
        });
    // A document's address: the back end's own loopback link to its PDF.
    patientRoute(
        QStringLiteral("/api/v1/patients/(\\d+)/files/(reports|questionnaires|notes)/([^/]+)"),
        [this](const Request& request, json::object& patient) {
            const QString folder = request.captures.at(2);
            const QString file = request.captures.at(3);
            bool known = false;
            // The folder decides which of the patient's documents is compared, so a report's name
            // asked for under "notes" is not found.
            if (folder == u"reports")
                known = patient.at("report").is_object()
                    && textOf(patient.at("report").as_object(), "file") == file;
            else if (folder == u"questionnaires")
                known = patient.at("questionnaire").is_object()
                    && textOf(patient.at("questionnaire").as_object(), "file") == file;
            else
                for (const json::value& note : patient.at("clinical_notes").as_array())
                    known = known || textOf(note.as_object(), "file") == file;
            if (!known)
                return Response::notFound();
            // Sends the address as plain text, not the PDF itself. The application fetches that
            // address in a second request, where the documents route checks the name once more.
            return Response::bytes(documentUrl(idOf(patient), file).toUtf8(), "text/plain");
        });
    patientRoute(QStringLiteral("/api/v1/mobile/patients/(\\d+)/diseases/"),
        [this](const Request&, json::object& patient) {
            // A list rather than a set, because it keeps the order in which the diseases first
            // appear: variants of 5, 2 and 5 give the rows 5 and 2.
            QList<qint64> ids;
            for (const json::value& variant : patient.at("variants").as_array())
                if (const qint64 id = idOf(variant.as_object(), "disease"); !ids.contains(id))
                    ids.append(id);
            json::array rows;
            for (const qint64 id : ids)
                rows.push_back(diseaseRow(patient, id));
            return Response::json(rows);
        });
    patientRoute(QStringLiteral("/api/v1/mobile/patients/(\\d+)/diseases/(\\d+)/"),
        [this](const Request& request, json::object& patient) {
            // This check must come first: the record picks a leading variant and needs at least
            // one to choose from. It also answers for diseases that exist but that this patient
            // does not have.
            if (variantsOf(patient, request.number(2)).isEmpty())
                return Response::notFound();
            return Response::json(diseaseRecord(patient, request.number(2)));
        });
    patientRoute(QStringLiteral("/api/v1/mobile/patients/(\\d+)/drugs/"),
        [this](const Request&, json::object& patient) {
            json::array rows;
            // The rows keep the order of the patient's own list of drugs; no drugs give an empty
            // array.
            for (const json::value& drug : patient.at("drugs").as_array())
                rows.push_back(drugRow(drug.as_object()));
            return Response::json(rows);
        });
    patientRoute(QStringLiteral("/api/v1/mobile/patients/(\\d+)/drugs/(\\d+)/"),
        [this](const Request& request, json::object& patient) {
            for (const json::value& drug : patient.at("drugs").as_array())
                if (idOf(drug.as_object(), "drug") == request.number(2))
                    return Response::json(drugRecord(drug.as_object()));
            return Response::notFound();
        });
}

} // namespace zqv::sample
