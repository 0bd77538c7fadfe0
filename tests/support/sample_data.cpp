/*
 * Builds made-up patient, disease, drug and product records from a seed, a record kind and an id,
 * so that asking again gives the same record without storing it. A method that needs variety takes
 * a stream from rngFor and spends its draws while filling the record. Short rows agree with full
 * records where both go through the same method: patientRow through patient, catalogueDrugRow
 * through catalogueDrug, productRow and vendorProduct through productUpc, productName and
 * productImages. In the catalogue half, generic, form, pack size and area follow from the id by
 * arithmetic, and the streams supply the rest. The methods can be called in any order.
 */
#include "support/sample_data.h"

#include <algorithm>
#include <array>

namespace zqv::test {

namespace {

// splitmix64: the same numbers on every platform, unlike the standard distributions.
class Rng {
public:
    // Equal states give equal sequences, so whoever picks the state picks the whole record.
    explicit Rng(quint64 state)
        : m_state(state)
    {
    }

    // The state advances by a fixed odd step, so it runs through all 2^64 values before repeating.
    // The shifts and multiplications scramble a copy and leave the state itself a plain counter.
    // Unsigned overflow wraps by definition here.
    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Both ends are included: between(1, 4) has a span of 4, so the remainder is 0 to 3 and the
    // result 1 to 4. A negative low works too, as in between(-150, 150) with a span of 301. high
    // must not be less than low, because high == low - 1 would make the divisor zero.
    qint64 between(qint64 low, qint64 high)
    {
        return low + qint64(next() % quint64(high - low + 1));
    }
    // Takes one draw whatever the outcome. With 0 percent it is false for every draw and with 100
    // it is true, as the drawn number runs from 1 to 100.
    bool chance(int percent) { return between(1, 100) <= percent; }
    double real(double low, double high)
    {
        // Dropping 11 bits leaves 53, as many as a double holds exactly, so the quotient is an
        // evenly spaced fraction from 0 up to just below 1.
        return low + (high - low) * double(next() >> 11) / double(1ULL << 53);
    }

    // Returns a reference into the array, so the array must outlive its use. An empty array would
    // divide by zero.
    template <class T, std::size_t N> const T& pick(const std::array<T, N>& items)
    {
        return items[std::size_t(next() % N)];
    }

private:
    // The whole state of the generator. A copy would replay the same numbers, which is why the
    // helpers below take the Rng by reference.
    quint64 m_state;
};

// One stream per kind of record and id.
Rng rngFor(quint64 seed, quint64 kind, qint64 id)
{
    // Multiplying the kind by a large odd constant spreads small kinds over the whole word, so
    // that kind 1 with id 2 and kind 2 with id 1 do not fall together as a plain XOR would make
    // them. The mixer's second output becomes the state of the returned stream, so neighbouring
    // ids start far apart.
    Rng mixer(seed ^ (kind * 0xD1B54A32D192ED03ULL) ^ quint64(id));
    mixer.next();
    return Rng(mixer.next());
}

// The values go into the seeds of the streams. Inserting or reordering entries renumbers those
// after them and changes their sample data; a new kind at the end gets 11 and disturbs nothing.
enum Kind : quint64 {
    kPatient = 1,
    kPhysician,
    kDepartments,
    kDetails,
    kDiseaseRows,
    kDisease,
    kDrugRows,
    kDrug,
    kCatalogue,
    kProduct
};

const std::array<const char*, 12> firstNames { "Ann", "Omar", "Mei", "Lukas", "Priya", "Tomás",
    "Zoë", "Kwame", "Ingrid", "Yusuf", "Hana", "José" };
const std::array<const char*, 12> lastNames { "Lee", "Haddad", "Chen", "Novak", "Iyer", "García",
    "O'Brien", "Mensah", "Larsen", "Demir", "Sato", "Silva" };
const std::array<const char*, 6> cities { "Portland", "Austin", "Denver", "Boston", "Tucson",
    "Omaha" };
const std::array<const char*, 6> genes { "CYP2D6", "CYP2C19", "CYP2C9", "SLCO1B1", "KCNQ1",
    "BRCA2" };
// departments takes these from the front and at most four of them, so the order decides which ones
// can appear.
const std::array<const char*, 5> departmentNames { "Cardiology", "Neurology", "Oncology",
    "Endocrinology", "Psychiatry" };
const std::array<const char*, 8> diseaseNames { "long qt syndrome", "familial hypercholesterolemia",
    "hereditary breast cancer", "malignant hyperthermia", "lynch syndrome",
    "hypertrophic cardiomyopathy", "brugada syndrome", "factor v leiden thrombophilia" };
const std::array<const char*, 8> drugNames { "WARFARIN sodium", "clopidogrel",
    "ACETAMINOPHEN / codeine", "simvastatin", "citalopram", "tamoxifen", "aspirin EXTRA strength",
    "ondansetron" };
const std::array<const char*, 4> significances { "pathogenic", "likely_pathogenic",
    "uncertain_significance", "likely_benign" };
const std::array<const char*, 3> phenotypes { "poor metabolizer", "intermediate metabolizer",
    "normal metabolizer" };
const std::array<const char*, 4> bases { "A", "C", "G", "T" };

// The literals hold UTF-8 text such as "Zoë" and "José", so they must be decoded as UTF-8, not as
// Latin-1.
QString text(const char* s)
{
    return QString::fromUtf8(s);
}

// Picks among the values listed in EnumTraits, not among a range of integers, so gaps in the
// enum's numbering do no harm. The list must not be empty.
template <Enumeration E> E anyOf(Rng& rng)
{
    const auto& values = EnumTraits<E>::values;
    return values[std::size_t(rng.next() % std::size(values))].value;
}

// Gives a UTC time from 2023-01-01 to 2024-12-01, the start plus 700 days. The ranges for hour,
// minute and second keep the QTime valid.
QDateTime someTime(Rng& rng)
{
    return QDateTime(QDate(2023, 1, 1).addDays(rng.between(0, 700)),
        QTime(int(rng.between(0, 23)), int(rng.between(0, 59)), int(rng.between(0, 59))), Qt::UTC);
}

// The value is an argument, so it is built, and its draws are spent, before the percentage is
// drawn. The stream therefore stands at the same place whether the value is kept or dropped, and
// later fields do not depend on the outcome. An "if (rng.chance(...))" around a draw differs:
// there the draw is skipped on failure and what follows shifts.
std::optional<QString> maybe(Rng& rng, QString value, int percent = 80)
{
    return rng.chance(percent) ? std::optional(std::move(value)) : std::nullopt;
}

} // namespace

PatientListModel SampleData::patientRow(qint64 id) const
{
    // Taking the shared columns from the full record keeps a list row and the patient opened from
    // it in agreement. The physician's name comes from a separate stream, so it uses up none of
    // the patient's draws.
    const PatientModel full = patient(id);
    Rng rng = rngFor(m_seed, kPhysician, id);
    return { full.id, full.firstName, full.lastName, full.email, full.analysisStatus, full.gender,
        full.phoneNumber, full.sku, full.dateOfBirth,
        maybe(rng, QStringLiteral("Dr. ") + text(rng.pick(lastNames))) };
}

// Uses consecutive ids from firstId, so pages fit together: 10 rows from id 1 and 10 from id 11
// equal 20 rows from id 1. A count of zero or less gives an empty list.
QList<PatientListModel> SampleData::patientRows(qint64 firstId, int count) const
{
    QList<PatientListModel> rows;
    for (int i = 0; i < count; ++i)
        rows.append(patientRow(firstId + i));
    return rows;
}

// Fills the fields from one stream, so the order of the statements is part of the result. A draw
// added in the middle changes the fields after it for every patient, while one added at the end
// leaves them alone.
PatientModel SampleData::patient(qint64 id) const
{
    Rng rng = rngFor(m_seed, kPatient, id);
    PatientModel p;
    p.id = id;
    p.firstName = text(rng.pick(firstNames));
    p.lastName = text(rng.pick(lastNames));
    // The id in the middle keeps addresses distinct between patients who share a first name and
    // the random number.
    p.email = QStringLiteral("%1.%2.%3@example.org")
                  .arg(p.firstName.toLower())
                  .arg(id)
                  .arg(rng.between(1, 99));
    p.analysisStatus = anyOf<AnalysisStatus>(rng);
    // The gender is drawn only on success and otherwise stays as PatientModel sets it by default.
    // Patients without one therefore use one draw fewer before the fields below.
    if (rng.chance(90))
        p.gender = anyOf<Gender>(rng);
    p.sku = maybe(
        rng, QStringLiteral("ZQ-%1-%2").arg(rng.between(1000, 9999)).arg(rng.between(10, 99)), 70);
    p.phoneNumber = maybe(rng, QStringLiteral("+1 555 %1").arg(rng.between(1000, 9999)));
    p.dataSource = maybe(rng, QStringLiteral("kit"));
    p.accountType = QStringLiteral("patient");
    p.geneticCounselingPlatform = maybe(rng, QStringLiteral("zoom"), 50);
    if (rng.chance(70))
        p.weight = rng.between(45, 120);
    p.reportFilename = maybe(rng, QStringLiteral("report_%1.pdf").arg(id), 60);
    p.status = QStringLiteral("active");
    // Month and day are padded to two digits, as in 03/07/2024. Stopping at day 28 keeps the date
    // valid in every month.
    p.dateStarted = maybe(rng,
        QStringLiteral("%1/%2/2024")
            .arg(rng.between(1, 12), 2, 10, QChar(u'0'))
            .arg(rng.between(1, 28), 2, 10, QChar(u'0')));
    p.address1 = maybe(rng, QStringLiteral("%1 Harbour Road").arg(rng.between(1, 400)));
    p.city = maybe(rng, text(rng.pick(cities)));
    p.state = maybe(rng, QStringLiteral("OR"));
    p.zip = maybe(rng, QString::number(rng.between(10000, 99999)));
    p.country = QStringLiteral("US");
    p.locale = QStringLiteral("en");
    // Birth dates run from 1940-01-01 to 1999-12-17, which is 60 * 365 = 21900 days later. The
    // time is midnight in local time, unlike the UTC times from someTime.
    if (rng.chance(85))
        p.dateOfBirth = QDateTime(
            QDate(1940, 1, 1).addDays(rng.between(0, 60 * 365)), QTime(0, 0), Qt::LocalTime);
    p.isInitialized = rng.chance(80);
    // The number of notes is drawn once, in the loop's initialiser, and not again on each pass.
    // With at most three notes, id * 100 + n stays unique across patients: patient 7 has notes 700
    // to 702 at most.
    for (qint64 n = 0, notes = rng.between(0, 3); n < notes; ++n)
        p.clinicalNotes.append(
            { id * 100 + n, someTime(rng), QStringLiteral("notes/%1/%2.pdf").arg(id).arg(n),
                QStringLiteral("note-%1.pdf").arg(n + 1) });
    if (rng.chance(60))
        p.report = PatientReport { someTime(rng), QStringLiteral("reports/%1.pdf").arg(id) };
    // The questionnaire holds one of two types, and the else branch sets the empty one explicitly,
    // so both states occur in the data, each for about half of the patients.
    if (rng.chance(50))
        p.questionnaire = CompletedPatientQuestionnaire { id + 5000, true,
            QStringLiteral("questionnaires/%1.pdf").arg(id), someTime(rng) };
    else
        p.questionnaire = EmptyPatientQuestionnaire {};
    return p;
}

PatientPhysician SampleData::physician(qint64 id) const
{
    Rng rng = rngFor(m_seed, kPhysician, id);
    // Both names are kept in variables because the display name is put together from them again
    // below.
    const QString first = text(rng.pick(firstNames)), last = text(rng.pick(lastNames));
    return { id, first, last, QStringLiteral("dr.%1@example.org").arg(id), first + u' ' + last,
        maybe(
            rng, QStringLiteral("https://zoom.example.org/j/%1").arg(rng.between(100000, 999999))),
        maybe(rng, QStringLiteral("https://calendly.example.org/dr%1").arg(id)) };
}

// Gives one to four departments, taken in order from departmentNames, so no department repeats
// within a patient. A department may have no diseases.
PatientDepartmentResponse SampleData::departments(qint64 patientId) const
{
    Rng rng = rngFor(m_seed, kDepartments, patientId);
    PatientDepartmentResponse response;
    for (std::size_t d = 0, count = std::size_t(rng.between(1, 4)); d < count; ++d) {
        PatientDepartment department { qint64(d + 1), text(departmentNames[d]), {} };
        for (qint64 i = 0, diseases = rng.between(0, 4); i < diseases; ++i) {
            // Each department has its own block of a hundred ids, which keeps them unique within
            // the patient: the first department has 1 to 4 and the second 101 to 104. Different
            // patients reuse the same ids, so an id means something only together with its
            // patient.
            const qint64 diseaseId = qint64(d) * 100 + i + 1;
            department.diseases.append({ rng.between(0, 6), diseaseId, text(rng.pick(diseaseNames)),
                department.name.toLower(), department.name, false });
        }
        response.departments.append(department);
    }
    return response;
}

// Answers in the order of diseaseIds, with one entry for each id asked for. An id outside the
// patient's departments still gets an entry, under a drawn name, and a repeated id gets the same
// entry again.
PatientDepartmentDetailsResponse SampleData::departmentDetails(
    qint64 patientId, const QList<qint64>& diseaseIds) const
{
    // A disease of the patient's departments keeps the name those list for it.
    QHash<qint64, QString> listedNames;
    // Calling departments again rebuilds the very list the patient was shown, so the names can be
    // looked up without being stored.
    for (const auto& department : departments(patientId).departments)
        for (const auto& listed : department.diseases)
            listedNames.insert(listed.diseaseId, listed.diseaseName);
    PatientDepartmentDetailsResponse response;
    for (qint64 diseaseId : diseaseIds) {
        // Patient and disease share one number: patient 3 with disease 102 gives 3102. This keeps
        // pairs apart as long as disease ids stay below 1000. A stream per disease also makes its
        // details independent of the other ids in the request.
        Rng rng = rngFor(m_seed, kDetails, patientId * 1000 + diseaseId);
        // Drawn even when the listed name wins, so the categories below come out the same either
        // way.
        const QString picked = text(rng.pick(diseaseNames));
        PatientDepartmentDetailsDisease disease { diseaseId, listedNames.value(diseaseId, picked),
            {} };
        // Walks the evidence levels in the order of EnumTraits and leaves out those that fail the
        // draw. A category that is present has at least one record, but a disease may have no
        // categories.
        for (const auto& level : EnumTraits<DiseaseClinicalEvidence>::values) {
            if (!rng.chance(60))
                continue;
            PatientDepartmentDetailsCategory category { text(level.name), level.value, {} };
            for (qint64 r = 0, records = rng.between(1, 3); r < records; ++r)
                category.records.append(
                    { diseaseId * 10 + r, disease.name, text(rng.pick(genes)), text(level.wire),
                        text(rng.pick(significances)), rng.between(0, 2), rng.between(0, 2) });
            disease.categories.append(category);
        }
        response.diseases.append(disease);
    }
    return response;
}

// The rows come from one stream in order and count only ends the loop, so a shorter list is the
// beginning of a longer one. Row ids start at 1 for every patient.
QList<PatientDiseaseList> SampleData::diseaseRows(qint64 patientId, int count) const
{
    // Scores on both sides of the 0.35 and 0.75 thresholds, every evidence level in turn
    // (from a different start per patient), and sources with and without an underscore.
    static const std::array<double, 7> scores { 0.2, 0.35, 0.36, 0.6, 0.75, 0.76, 0.95 };
    static const std::array<const char*, 4> sources { "clinvar", "na", "gwas_catalog",
        "expert_panel" };
    Rng rng = rngFor(m_seed, kDiseaseRows, patientId);
    const auto& levels = EnumTraits<DiseaseClinicalEvidence>::values;
    QList<PatientDiseaseList> rows;
    for (int i = 0; i < count; ++i) {
        // Consecutive rows take consecutive levels and wrap round at the end of the list, so as
        // many rows as there are levels show each level once. The patient id must not be negative,
        // or the index would be out of range.
        const auto level = levels[std::size_t((patientId + i) % qint64(std::size(levels)))].value;
        const QString source = text(rng.pick(sources));
        PatientDiseaseList row { i + 1LL, text(rng.pick(diseaseNames)), level, source,
            rng.pick(scores), text(rng.pick(significances)), rng.chance(40), rng.chance(40), {} };
        // The samples repeat the row's source, while their genes and significances are drawn
        // separately.
        for (qint64 s = 0, items = rng.between(1, 3); s < items; ++s)
            row.sampleAnalysis.append(
                { text(rng.pick(genes)), text(rng.pick(significances)), source });
        rows.append(row);
    }
    return rows;
}

// variantCount affects only the length of the variants list. The disease's own fields are drawn
// before the loop, so they stay the same for any count.
PatientDiseaseModel SampleData::disease(qint64 patientId, qint64 diseaseId, int variantCount) const
{
    Rng rng = rngFor(m_seed, kDisease, patientId * 1000 + diseaseId);
    PatientDiseaseModel model;
    model.disease = { diseaseId, text(rng.pick(diseaseNames)),
        QStringLiteral("A hereditary condition."), rng.chance(30), rng.chance(20),
        enumName(anyOf<DiseaseClinicalEvidence>(rng)),
        QStringLiteral("C%1").arg(rng.between(1000000, 9999999)),
        maybe(rng, QStringLiteral("I%1.%2").arg(rng.between(10, 99)).arg(rng.between(0, 9))) };
    for (int i = 0; i < variantCount; ++i) {
        PatientDiseaseVariant v;
        // Drawn once because two fields, carrierGene and gene, must name the same gene.
        const QString gene = text(rng.pick(genes));
        const QString standard = text(rng.pick(bases)), patient = text(rng.pick(bases));
        v.aminoAcidChange = QStringLiteral("p.Arg%1Gln").arg(rng.between(10, 900));
        v.baseChange = QStringLiteral("c.%1G>A").arg(rng.between(10, 3000));
        v.carrierGene = gene;
        v.carrierGeneStatus = QStringLiteral("heterozygous");
        v.chromosome = QString::number(rng.between(1, 22));
        // Copied from the disease, so the variants carry the same evidence level as their parent;
        // model.disease must be filled before this loop.
        v.clinicalEvidence = model.disease.clinicalEvidence;
        v.clinicalEvidenceSource = QStringLiteral("clinvar");
        v.clinicalReviewStatus = QStringLiteral("criteria_provided");
        v.clinicalReviewStatusScore = double(rng.between(0, 4));
        v.clinicalSignificanceClassification = text(rng.pick(significances));
        v.clinicalSignificanceScore = rng.real(0, 5);
        v.clinvarAlleleId = QString::number(rng.between(10000, 99999));
        v.clinvarId = QString::number(rng.between(10000, 99999));
        v.familyHistory = rng.chance(30);
        // The order is set only together with the flag, so a variant without family history keeps
        // the field's default. The medical history below follows the same rule.
        if (v.familyHistory)
            v.familyHistoryOrder = rng.between(1, 3);
        v.gene = gene;
        // Unique across diseases for up to 1000 variants: disease 12 gives 12000, 12001 and so on.
        v.id = diseaseId * 1000 + i;
        v.inheritanceMode = QStringLiteral("autosomal_dominant");
        v.medicalHistory = rng.chance(20);
        if (v.medicalHistory)
            v.medicalHistoryOrder = rng.between(1, 3);
        v.patientDna = patient;
        // The genotypes are put together from the same bases as standardDna and patientDna, so the
        // fields agree: with standard A and patient G this reads A/G and standardGenotype A/A.
        v.patientGenotype = standard + u'/' + patient;
        v.position = rng.between(10000, 250000000);
        v.posproteinFunctionImpairmentLevelition = maybe(rng, QStringLiteral("high"), 40);
        v.proteinFunctionImpairmentLevel = maybe(rng, QStringLiteral("moderate"), 60);
        v.proteinFunctionImpairmentScore = rng.real(0, 1);
        v.refseqId = QStringLiteral("NM_%1.3").arg(rng.between(100000, 999999));
        v.rsnumber = QStringLiteral("rs%1").arg(rng.between(100000, 999999999));
        v.standardDna = standard;
        v.standardGenotype = standard + u'/' + standard;
        v.variantType = QStringLiteral("missense");
        v.zygosity = QStringLiteral("heterozygous");
        model.variants.append(v);
    }
    return model;
}

QList<PatientDrugList> SampleData::drugRows(qint64 patientId, int count) const
{
    // Most drugs in the first row's area, the others in areas of which one lies beyond the
    // first page of the catalogue's areas.
    static const std::array<const char*, 3> areas { "Cardiology", "Psychiatry", "Geriatrics" };
    static const std::array<const char*, 4> flags { "Use with caution", "Use as directed",
        "Needs attention", "Consult a pharmacist" };
    static const std::array<const char*, 3> classes { "anticoagulant", "SSRI antidepressant",
        "opioid analgesic" };
    Rng rng = rngFor(m_seed, kDrugRows, patientId);
    QList<PatientDrugList> rows;
    // Row 0 takes the first area without spending a draw, as the || stops early. Later rows take
    // it in about 60 percent of cases; the others go by parity, so row 3 gets index 1 + 3 % 2 = 2,
    // Geriatrics, and row 4 gets index 1, Psychiatry.
    for (int i = 0; i < count; ++i)
        rows.append({ i + 1LL, text(rng.pick(drugNames)),
            text(rng.pick(genes)) + u' ' + text(rng.pick(phenotypes)), text(rng.pick(classes)),
            text(areas[i == 0 || rng.chance(60) ? 0 : std::size_t(1 + i % 2)]),
            rng.chance(50) ? QStringLiteral("Actionable") : QStringLiteral("Informative"),
            text(rng.pick(flags)),
            rng.chance(40) ? QStringLiteral("High") : QStringLiteral("Moderate") });
    return rows;
}

// Uses the same combined key as disease, patientId * 1000 + drugId, so drug ids should stay below
// 1000 for pairs to have streams of their own. phenotypeCount does not affect the fields before
// the phenotypes, because those are drawn last.
PatientDrug SampleData::drug(qint64 patientId, qint64 drugId, int phenotypeCount) const
{
    Rng rng = rngFor(m_seed, kDrug, patientId * 1000 + drugId);
    PatientDrug d;
    d.id = drugId;
    d.drugInfo = { drugId, text(rng.pick(drugNames)), maybe(rng, QStringLiteral("Brandex")),
        maybe(rng, QStringLiteral("d%1").arg(rng.between(10000, 99999))),
        maybe(rng, QStringLiteral("A prescription medicine.")),
        maybe(rng, QStringLiteral("analgesic")), maybe(rng, QStringLiteral("pain")),
        text(rng.pick(phenotypes)),
        QStringLiteral("https://cpic.example.org/guidelines/%1").arg(drugId), QStringLiteral("A"),
        QStringLiteral("adjust"), QStringLiteral("moderate"),
        maybe(rng, QStringLiteral("Consider another drug.")),
        maybe(rng, QStringLiteral("Label mentions the gene.")) };
    d.drugInformation = { maybe(rng, QStringLiteral("Nausea.")),
        maybe(rng, QStringLiteral("Pregnancy.")), maybe(rng, QStringLiteral("Pain relief.")) };
    for (qint64 i = 0, count = rng.between(0, 3); i < count; ++i) {
        // Left empty for about one interaction in five, so readers also meet an interaction
        // without a severity.
        std::optional<qint64> severity;
        if (rng.chance(80))
            severity = rng.between(1, 4);
        // Names this drug as one side of the interaction, so drugInfo must already be filled.
        d.drugInteractions.append(
            { severity, maybe(rng, QStringLiteral("Raises the risk of bleeding.")), drugId,
                rng.between(1, 500), d.drugInfo.name, text(rng.pick(drugNames)) });
    }
    for (int p = 0; p < phenotypeCount; ++p) {
        // Ids stay unique across drugs for up to 100 phenotypes: drug 5 gives 500, 501 and so on.
        PatientDrugPhenotype phenotype { drugId * 100 + p, QStringLiteral("decreased function"),
            QStringLiteral("*1/*%1").arg(rng.between(2, 17)), text(rng.pick(genes)),
            text(rng.pick(phenotypes)), {} };
        for (qint64 a = 0, alleles = rng.between(1, 2); a < alleles; ++a) {
            PharmgkbAnnotationAllele allele { QStringLiteral("*%1").arg(rng.between(2, 17)), {} };
            // Each annotation repeats the allele it is listed under, so the name is read back from
            // the allele and not drawn again.
            for (qint64 n = 0, notes = rng.between(1, 3); n < notes; ++n)
                allele.annotations.append({ QStringLiteral("decreased function"),
                    QStringLiteral("Carriers may need a lower dose."),
                    rng.chance(50) ? QStringLiteral("Dosage") : QStringLiteral("Toxicity"),
                    rng.between(1000, 9999), allele.genotypeAllele });
            phenotype.pharmgkbAnnotations.append(allele);
        }
        d.drugPhenotypes.append(phenotype);
    }
    return d;
}

namespace {

// The drug catalogue. Kinds of its own keep its streams apart from the patient records'.
enum CatalogueKind : quint64 { kOffers = 101, kUpc, kImages };

// The pointers refer to string literals, which live as long as the program, so a Generic can be
// copied freely. The area is in lower case because it is used inside sentences.
struct Generic {
    const char* name;
    const char* drugClass;
    const char* area;
};

// The position in this table decides which drug ids a generic gets, so reordering renames the
// catalogue. genericOf and formOf hold the length 40 as a number and must change with it.
const std::array<Generic, 40> generics { {
    { "atorvastatin", "HMG-CoA reductase inhibitor", "cardiology" },
    { "simvastatin", "HMG-CoA reductase inhibitor", "cardiology" },
    { "rosuvastatin", "HMG-CoA reductase inhibitor", "cardiology" },
    { "pravastatin", "HMG-CoA reductase inhibitor", "cardiology" },
    { "lisinopril", "ACE inhibitor", "cardiology" },
    { "enalapril", "ACE inhibitor", "cardiology" },
    { "losartan", "angiotensin II receptor blocker", "cardiology" },
    { "valsartan", "angiotensin II receptor blocker", "cardiology" },
    { "amlodipine", "calcium channel blocker", "cardiology" },
    { "metoprolol", "beta blocker", "cardiology" },
    { "carvedilol", "beta blocker", "cardiology" },
    { "warfarin", "vitamin K antagonist", "hematology" },
    { "apixaban", "factor Xa inhibitor", "hematology" },
    { "clopidogrel", "P2Y12 inhibitor", "cardiology" },
    { "metformin", "biguanide", "endocrinology" },
    { "glipizide", "sulfonylurea", "endocrinology" },
    { "sitagliptin", "DPP-4 inhibitor", "endocrinology" },
    { "levothyroxine", "thyroid hormone", "endocrinology" },
    { "omeprazole", "proton pump inhibitor", "gastroenterology" },
    { "pantoprazole", "proton pump inhibitor", "gastroenterology" },
    { "esomeprazole", "proton pump inhibitor", "gastroenterology" },
    { "ondansetron", "5-HT3 antagonist", "gastroenterology" },
    { "sertraline", "selective serotonin reuptake inhibitor", "psychiatry" },
    { "citalopram", "selective serotonin reuptake inhibitor", "psychiatry" },
    { "escitalopram", "selective serotonin reuptake inhibitor", "psychiatry" },
    { "fluoxetine", "selective serotonin reuptake inhibitor", "psychiatry" },
    { "paroxetine", "selective serotonin reuptake inhibitor", "psychiatry" },
    { "amitriptyline", "tricyclic antidepressant", "psychiatry" },
    { "bupropion", "norepinephrine-dopamine reuptake inhibitor", "psychiatry" },
    { "venlafaxine", "serotonin-norepinephrine reuptake inhibitor", "psychiatry" },
    { "codeine", "opioid analgesic", "pain management" },
    { "tramadol", "opioid analgesic", "pain management" },
    { "oxycodone", "opioid analgesic", "pain management" },
    { "ibuprofen", "nonsteroidal anti-inflammatory drug", "pain management" },
    { "naproxen", "nonsteroidal anti-inflammatory drug", "pain management" },
    { "celecoxib", "COX-2 inhibitor", "rheumatology" },
    { "acetaminophen", "analgesic", "pain management" },
    { "tamoxifen", "selective estrogen receptor modulator", "oncology" },
    { "abacavir", "nucleoside reverse transcriptase inhibitor", "infectious diseases" },
    { "allopurinol", "xanthine oxidase inhibitor", "rheumatology" },
} };

// The suffix brings its own leading space and is appended directly to the name; it is empty for
// the plain tablet. The unit follows the pack size in product names.
struct Form {
    const char* suffix;
    const char* unit;
};
const std::array<Form, 8> forms { { { "", "tablets" }, { " extended release", "tablets" },
    { " oral solution", "ml" }, { " orally disintegrating", "tablets" },
    { " delayed release", "capsules" }, { " chewable", "tablets" }, { " suspension", "ml" },
    { " injection", "vials" } } };

const std::array<const char*, 18> areaNames { "Cardiology", "Endocrinology", "Gastroenterology",
    "Psychiatry", "Neurology", "Pain management", "Oncology", "Infectious diseases", "Rheumatology",
    "Hematology", "Pulmonology", "Nephrology", "Dermatology", "Urology", "Ophthalmology",
    "Immunology", "Women's health", "Geriatrics" };
const std::array<const char*, 6> vendorNames { "Northside Pharmacy", "Harbor Drug",
    "CityCare Pharmacy", "MedPoint Online", "Valley Apothecary", "QuickRx" };
const std::array<const char*, 12> brandHeads { "Zel", "Cor", "Vax", "Lum", "Nor", "Tri", "Pra",
    "Eli", "Qua", "Ost", "Ser", "Adv" };
const std::array<const char*, 10> brandTails { "ara", "ex", "ivo", "anta", "orin", "il", "ix",
    "ora", "umed", "olin" };
const std::array<const char*, 12> sideEffects { "nausea", "headache", "dizziness", "fatigue",
    "dry mouth", "diarrhea", "constipation", "insomnia", "rash", "muscle pain", "drowsiness",
    "stomach upset" };
const std::array<const char*, 5> warnings { "Do not exceed the stated dose.",
    "May cause drowsiness; do not drive until you know how it affects you.",
    "Tell your doctor about liver or kidney problems.",
    "Stop and seek help at once after a severe allergic reaction.",
    "Do not stop taking it suddenly." };
const std::array<const char*, 2> pregnancyNotes { "Use only if clearly needed.",
    "Avoid during the third trimester." };
const std::array<const char*, 2> lactationNotes { "Passes into breast milk in small amounts.",
    "Not known whether it passes into breast milk." };
const std::array<const char*, 3> diseaseInteractions { "Use with care in kidney disease.",
    "Use with care in liver disease.", "May worsen asthma." };
// Also the pool for the pharmacology sentence in catalogueDrug, which makes it a separate list
// from the patients' genes.
const std::array<const char*, 5> metabolisers { "CYP2D6", "CYP2C19", "CYP2C9", "CYP3A4", "UGT1A1" };
const std::array<const char*, 16> vendorOnlyNames { "Vitamin D3 1000 IU", "Omega-3 fish oil",
    "Melatonin 3 mg", "Elderberry syrup", "Zinc lozenges", "Probiotic blend", "Magnesium citrate",
    "Saline nasal spray", "Antacid chews", "Electrolyte powder", "Vitamin B12 1000 mcg",
    "Calcium with vitamin D", "Iron 65 mg", "Biotin 5000 mcg", "Glucosamine chondroitin",
    "Honey lemon cough drops" };
// Indexed by a product's place within its drug, so productsPerDrug must not exceed the three sizes
// here.
const std::array<int, 3> packSizes { 30, 90, 100 };

// Ids start at 1; an id of 0 would give index -1 and reach outside the table. The generics repeat
// every 40 ids, so ids 2 and 42 are both simvastatin.
const Generic& genericOf(qint64 drugId)
{
    return generics[std::size_t((drugId - 1) % 40)];
}
// The form changes after each full round of 40 generics: ids 1 to 40 are plain tablets and 41 to
// 80 extended release. Together with genericOf this gives 40 * 8 = 320 different pairs, and id 321
// repeats the pair of id 1.
const Form& formOf(qint64 drugId)
{
    return forms[std::size_t((drugId - 1) / 40 % 8)];
}

// UPC-A check digit of the first eleven digits.
QChar upcCheckDigit(const QString& eleven)
{
    int sum = 0;
    // The first, third, fifth and further odd places weigh 3, the others 1. The argument must hold
    // at least eleven characters, all digits.
    for (int i = 0; i < 11; ++i)
        sum += (eleven.at(i).unicode() - u'0') * (i % 2 == 0 ? 3 : 1);
    // The outer % 10 turns 10 into 0 when the sum already ends in 0. For 30000100000 the sum is 3
    // * 3 + 1 = 10, so the digit is 0; for 30001200000 it is 9 + 3 + 2 = 14, so the digit is 6.
    return QChar(u'0' + (10 - sum % 10) % 10);
}

} // namespace

// The name, form and class follow from the id, while the stream decides which optional fields are
// there and what the lists hold. Id 42 becomes "SIMVASTATIN extended release": entry 1 of both
// tables, in upper case because 42 divides by 7. The suffix keeps its lower case.
Drug SampleData::catalogueDrug(qint64 id) const
{
    Rng rng = rngFor(m_seed, kCatalogue, id);
    const Generic& generic = genericOf(id);
    const QString genericName = text(generic.name);
    Drug d;
    d.id = id;
    // Some names come in the catalogue's upper case, as the real one has them.
    d.name = (id % 7 == 0 ? genericName.toUpper() : genericName) + text(formOf(id).suffix);
    d.drugClass = maybe(rng, text(generic.drugClass), 90);
    d.description = maybe(rng,
        QStringLiteral("Drug class: %1. Used in %2.")
            .arg(text(generic.drugClass), text(generic.area)));
    d.indicationsAndUsage = maybe(rng, QStringLiteral("Prescribed in %1.").arg(text(generic.area)));
    d.contraindications = maybe(rng, QStringLiteral("Known allergy to %1.").arg(genericName), 70);
    for (qint64 i = 0, brands = rng.between(1, 3); i < brands; ++i)
        d.brandNames.append(text(rng.pick(brandHeads)) + text(rng.pick(brandTails)));
    for (qint64 i = 0, effects = rng.between(2, 4); i < effects; ++i)
        d.sideEffects.append(text(rng.pick(sideEffects)));
    // Joins the list filled just above, so the text and the list name the same effects; moving it
    // before the loop would leave a lone full stop.
    d.adverseReactions = maybe(rng, d.sideEffects.join(QStringLiteral(", ")) + u'.', 60);
    for (qint64 i = 0, others = rng.between(0, 3); i < others; ++i)
        d.drugInteractions.append(text(rng.pick(generics).name));
    d.pharmacology
        = { QStringLiteral("Broken down mainly by %1.").arg(text(rng.pick(metabolisers))) };
    if (rng.chance(60))
        d.pregnancy.append(text(rng.pick(pregnancyNotes)));
    if (rng.chance(50))
        d.lactation.append(text(rng.pick(lactationNotes)));
    d.warning = { text(rng.pick(warnings)) };
    if (rng.chance(40))
        d.warning.append(text(rng.pick(warnings)));
    // A multiple of 5 from 5 to 100. It is kept in a variable because the daily dose, the
    // twice-daily maximum and the general dosage must fit together: 40 mg daily goes with up to 80
    // mg twice daily.
    const qint64 dose = rng.between(1, 20) * 5;
    d.dosage = { QStringLiteral("%1 mg once daily").arg(dose) };
    if (rng.chance(30))
        d.dosage.append(QStringLiteral("up to %1 mg twice daily").arg(dose * 2));
    if (rng.chance(40))
        d.drugDiseaseInteraction.append(text(rng.pick(diseaseInteractions)));
    d.generalDosageValue = { QStringLiteral("%1 mg").arg(dose) };
    return d;
}

DrugList SampleData::catalogueDrugRow(qint64 id) const
{
    // Builds the whole drug for three fields, since the brand names depend on the draws made
    // before them.
    const Drug d = catalogueDrug(id);
    return { d.id, d.name, d.brandNames };
}

// Ids start at 1 and wrap round after the last name, so area 19 is Cardiology again under another
// id.
DrugTherapeuticArea SampleData::therapeuticArea(qint64 id) const
{
    return { id, text(areaNames[std::size_t((id - 1) % qint64(areaNames.size()))]) };
}

// Wraps round like therapeuticArea. vendorProduct takes the name from here, so an offer and the
// vendor list show the same name for an id.
DrugProductVendor SampleData::vendor(qint64 id) const
{
    return { id, text(vendorNames[std::size_t((id - 1) % qint64(vendorNames.size()))]) };
}

// Products are numbered drug after drug. If a drug had 3 products, product 7 would give (7 - 1) /
// 3 + 1 = 3. Ids outside the drugs' block, below 1 or above it, belong to no drug.
std::optional<qint64> SampleData::drugOfProduct(qint64 productId) const
{
    if (productId < 1 || productId > catalogueDrugCount * productsPerDrug)
        return std::nullopt;
    return (productId - 1) / productsPerDrug + 1;
}

// The inverse of drugOfProduct: with 3 products per drug, drug 3 has 7, 8 and 9. The drug id is
// not checked against the catalogue's size.
QList<qint64> SampleData::productsOfDrug(qint64 drugId) const
{
    QList<qint64> ids;
    for (qint64 k = 1; k <= productsPerDrug; ++k)
        ids.append((drugId - 1) * productsPerDrug + k);
    return ids;
}

bool SampleData::inCatalogue(qint64 productId) const
{
    // The last product of each drug is known only from a vendor's list, as are the products
    // of no drug.
    return drugOfProduct(productId) && productId % productsPerDrug != 0;
}

QString SampleData::productUpc(qint64 productId) const
{
    // "3" starts the codes of medicines; the product id makes every code unique.
    Rng rng = rngFor(m_seed, kUpc, productId);
    // One digit, five for the product id and five drawn ones make eleven. The width pads but does
    // not cut, so ids must stay within 99999 for the code to keep its length and for
    // productWithUpc to find the id again.
    const QString eleven = QStringLiteral("3%1%2")
                               .arg(productId, 5, 10, QChar(u'0'))
                               .arg(rng.between(0, 99999), 5, 10, QChar(u'0'));
    return eleven + upcCheckDigit(eleven);
}

// Reads the id out of the code instead of searching. The whole code is then rebuilt and compared,
// which rejects a wrong first digit, tail or check digit even when the five id digits name a real
// product.
std::optional<qint64> SampleData::productWithUpc(const QString& upc) const
{
    bool ok = false;
    // With any other length ok stays false, so the test below rejects the code without parsing it.
    const qint64 id = upc.size() == 12 ? upc.mid(1, 5).toLongLong(&ok) : 0;
    if (!ok || id < 1 || id > catalogueProductCount || productUpc(id) != upc)
        return std::nullopt;
    return id;
}

QString SampleData::productName(qint64 productId) const
{
    // Products of a drug take its displayed name and form, with a strength that grows with their
    // place k: a draw of 4 gives 20 mg at k = 0 and 40 mg at k = 1, in packs of 30 and 90.
    if (const auto drugId = drugOfProduct(productId)) {
        Rng rng = rngFor(m_seed, kProduct, productId);
        const qint64 k = (productId - 1) % productsPerDrug;
        return catalogueDrug(*drugId).displayName()
            + QStringLiteral(" %1 mg, %2 %3")
                  .arg(rng.between(1, 10) * 5 * (k + 1))
                  .arg(packSizes[std::size_t(k)])
                  .arg(text(formOf(*drugId).unit));
    }
    // Counts the products of no drug from 0. The sixteen names come round again with a larger
    // pack: n = 1 is fish oil with 30 pieces, n = 17 the same with 30 * (1 + 1) = 60. Product ids
    // must start at 1, since a lower one would make n negative.
    const qint64 n = productId - catalogueDrugCount * productsPerDrug - 1;
    return text(vendorOnlyNames[std::size_t(n % 16)])
        + QStringLiteral(", %1 count").arg(30 * (n / 16 + 1));
}

// Has a stream of its own, so a product shows the same images whether asked for directly, in a row
// or in a vendor product. There is at least one image, and the thumbnail may be missing.
QList<DrugProductImage> SampleData::productImages(qint64 productId) const
{
    Rng rng = rngFor(m_seed, kImages, productId);
    QList<DrugProductImage> images;
    for (qint64 n = 1, count = rng.between(1, 3); n <= count; ++n) {
        const QString stem
            = QStringLiteral("%1/products/%2-%3").arg(m_mediaBase).arg(productId).arg(n);
        images.append(
            { stem + QStringLiteral(".png"), maybe(rng, stem + QStringLiteral("-thumb.png"), 85) });
    }
    return images;
}

DrugVendorProduct SampleData::vendorProduct(qint64 id) const
{
    Rng rng = rngFor(m_seed, kOffers, id);
    DrugVendorProduct p;
    // One vendor product per product, under the same id.
    p.id = id;
    p.product = { id, productUpc(id), drugOfProduct(id) };
    p.name = productName(id);
    p.description
        = maybe(rng, QStringLiteral("Store below 25 °C, out of the reach of children."), 70);
    p.url = maybe(rng, QStringLiteral("https://shop.example.org/p/%1").arg(id), 70);
    // One to three vendors, distinct: a step of 1 or 5 visits all six before repeating.
    const qint64 first = rng.between(0, 5), step = rng.chance(50) ? 1 : 5;
    // The base price is shared by the offers and each varies by up to 1.50 around it. The lowest
    // possible is 199 - 150 = 49 cents, so a price cannot reach zero.
    const qint64 cents = rng.between(199, 8999);
    for (qint64 i = 0, count = rng.between(1, 3); i < count; ++i) {
        // Starting at 4 with step 5 gives vendors 5, 4 and 3; with step 1 it gives 5, 6 and 1. The
        // 6 must match the number of vendor names.
        const qint64 vendorId = (first + i * step) % 6 + 1;
        const double value = double(cents + rng.between(-150, 150)) / 100;
        // The text is made from the same value, so the two agree whenever the text is present.
        const DrugProductPrice price { value, maybe(rng, QString::number(value, 'f', 2), 85) };
        p.prices.append({ vendor(vendorId).name, price,
            maybe(rng,
                QStringLiteral("https://vendor%1.example.org/products/%2")
                    .arg(vendorId)
                    .arg(p.product.upc)) });
        p.vendors.append(vendorId);
        // Keeps the lowest price so far; on a tie the earlier offer stays. The stored price has a
        // value because the loop above sets one in each offer.
        if (!p.price || *price.value < *p.price->value)
            p.price = price;
    }
    // Only the ids are sorted. The prices stay in the order of the draw, so the two lists must not
    // be matched by position.
    std::sort(p.vendors.begin(), p.vendors.end());
    p.images = productImages(id);
    return p;
}

// Uses the same helpers as vendorProduct, so UPC, name, images and drug agree between the two for
// the same id.
DrugProduct SampleData::productRow(qint64 id) const
{
    return { id, productUpc(id), { id, productName(id), productImages(id) }, drugOfProduct(id) };
}

} // namespace zqv::test
