/*
 * Makes up patients, drugs and drug products whose values follow from the row id, and cuts arrays
 * of rows into pages for the fixture server. A hash of the value's kind and the id takes the place
 * of a random generator, so there is no seed to keep and rows can be asked for in whatever order.
 * Small helpers turn that hash into a list entry, a yes or no, or a number in a range. Drug list
 * rows and products are derived from the full drug record, which keeps their names in agreement.
 * Ids start at 1.
 */
#include "generated_rows.h"

#include "sample_backend/world_server.h"

#include <QUrlQuery>

#include <array>

namespace zqv::bench {

namespace {

/// A number that looks random, from the kind of value and the row's id.
quint64 spread(quint64 kind, qint64 id)
{
    // Unsigned overflow wraps by definition, so the result does not vary between platforms. The
    // mixing steps keep neighbouring ids from giving neighbouring remainders in the helpers below.
    quint64 z = quint64(id) * 0x9E3779B97F4A7C15ULL + kind * 0xD1B54A32D192ED03ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// The result refers into `items`, so the array must outlive it. The array's length is the divisor:
// adding an entry also changes the choice for ids that had nothing to do with it.
template <class T, std::size_t N>
const T& pick(const std::array<T, N>& items, quint64 kind, qint64 id)
{
    return items[std::size_t(spread(kind, id) % N)];
}

/// Whether the row of `id` has a value of this kind, `percent` times in a hundred.
bool has(quint64 kind, qint64 id, int percent)
{
    // The hash is fixed for a kind and id, so raising `percent` adds rows that have the value and
    // takes none away.
    return int(spread(kind, id) % 100) < percent;
}

// Both ends are included: for 1 to 3 the remainder by 3 is 0 to 2, giving 1 to 3. `high` must not
// be below `low`, since `low - 1` would already make the divisor zero.
int between(quint64 kind, qint64 id, int low, int high)
{
    return low + int(spread(kind, id) % quint64(high - low + 1));
}

// Draws from the enum's traits table, so an enumerator that is not listed there cannot come up.
template <class E> E anyOf(quint64 kind, qint64 id)
{
    const auto& values = EnumTraits<E>::values;
    return values[std::size_t(spread(kind, id) % std::size(values))].value;
}

const std::array<const char*, 12> firstNames { "Ann", "Omar", "Mei", "Lukas", "Priya", "Tomás",
    "Zoë", "Kwame", "Ingrid", "Yusuf", "Hana", "José" };
const std::array<const char*, 12> lastNames { "Lee", "Haddad", "Chen", "Novak", "Iyer", "García",
    "O'Brien", "Mensah", "Larsen", "Demir", "Sato", "Silva" };

struct Generic {
    const char* name;
    const char* drugClass;
    const char* area;
};
// generatedDrug() walks this list in order by id, so moving an entry renames drugs; it is also the
// pool for drug interactions.
const std::array<Generic, 12> generics { {
    { "warfarin", "vitamin K antagonist", "cardiology" },
    { "clopidogrel", "P2Y12 inhibitor", "cardiology" },
    { "simvastatin", "HMG-CoA reductase inhibitor", "cardiology" },
    { "metoprolol", "beta blocker", "cardiology" },
    { "omeprazole", "proton pump inhibitor", "gastroenterology" },
    { "ondansetron", "5-HT3 antagonist", "gastroenterology" },
    { "sertraline", "selective serotonin reuptake inhibitor", "psychiatry" },
    { "citalopram", "selective serotonin reuptake inhibitor", "psychiatry" },
    { "codeine", "opioid analgesic", "pain management" },
    { "ibuprofen", "nonsteroidal anti-inflammatory drug", "pain management" },
    { "tamoxifen", "selective estrogen receptor modulator", "oncology" },
    { "allopurinol", "xanthine oxidase inhibitor", "rheumatology" },
} };
// The empty form comes first, so drugs 1 to 12 have the generic name alone.
const std::array<const char*, 4> forms { "", " extended release", " oral solution",
    " delayed release" };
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
const std::array<const char*, 5> metabolisers { "CYP2D6", "CYP2C19", "CYP2C9", "CYP3A4", "UGT1A1" };
// Indexed by a product's place among the three of its drug, so three entries are needed.
const std::array<int, 3> packSizes { 30, 90, 100 };

// Numbers that keep the draws for one id apart. Repeated values add multiples of 100 (brand heads
// use 10, 110 and 210), which stays clear of the other kinds while there are fewer than 100.
// kThumbnail has the picture number, 1 to 3, added to it and so must stay last. Renumbering
// changes the generated data.
enum Kind : quint64 {
    kFirstName = 1,
    kLastName,
    kStatus,
    kGender,
    kPhone,
    kSku,
    kBirth,
    kDoctor,
    kBrands,
    kBrandHead,
    kBrandTail,
    kEffects,
    kEffect,
    kInteractions,
    kInteraction,
    kWarning,
    kSecondWarning,
    kDose,
    kTexts,
    kStrength,
    kImages,
    kThumbnail
};

QString text(const char* s)
{
    // Names such as "Zoë" hold non-ASCII characters, so the bytes are read as UTF-8.
    return QString::fromUtf8(s);
}

} // namespace

PatientListModel generatedPatientRow(qint64 id)
{
    PatientListModel row;
    row.id = id;
    row.firstName = text(pick(firstNames, kFirstName, id));
    row.lastName = text(pick(lastNames, kLastName, id));
    // First names repeat, so the id is what makes the address unique.
    row.email = QStringLiteral("%1.%2@example.org").arg(row.firstName.toLower()).arg(id);
    row.analysisStatus = anyOf<AnalysisStatus>(kStatus, id);
    if (has(kGender, id, 90))
        row.gender = anyOf<Gender>(kGender, id);
    // The test and the number use the same hash, and 9000 possible numbers is a multiple of 100,
    // so the last two digits run from 00 to 79.
    if (has(kPhone, id, 80))
        row.phoneNumber = QStringLiteral("+1 555 %1").arg(between(kPhone, id, 1000, 9999));
    // `id % 90 + 10` always has two digits: id 95 gives 15.
    if (has(kSku, id, 70))
        row.sku = QStringLiteral("ZQ-%1-%2").arg(between(kSku, id, 1000, 9999)).arg(id % 90 + 10);
    // The range is 21900 days, so the latest birth date is 17 December 1999.
    if (has(kBirth, id, 85))
        row.dateOfBirth = QDateTime(QDate(1940, 1, 1).addDays(between(kBirth, id, 0, 60 * 365)),
            QTime(0, 0), Qt::LocalTime);
    if (has(kDoctor, id, 80))
        row.doctorName = QStringLiteral("Dr. ") + text(pick(lastNames, kDoctor, id));
    return row;
}

Drug generatedDrug(qint64 id)
{
    // Needs an id of at least 1, as 0 would give a negative index. The generic changes with each
    // id and the form after every 12: drug 14 is the second generic, in upper case because 14
    // divides by 7, followed by " extended release".
    const Generic& generic = generics[std::size_t((id - 1) % qint64(generics.size()))];
    const QString genericName = text(generic.name);
    Drug d;
    d.id = id;
    // Some names come in upper case, as the real catalogue has them.
    d.name = (id % 7 == 0 ? genericName.toUpper() : genericName)
        + text(forms[std::size_t((id - 1) / qint64(generics.size()) % qint64(forms.size()))]);
    d.drugClass = text(generic.drugClass);
    d.description = QStringLiteral("Drug class: %1. Used in %2.")
                        .arg(text(generic.drugClass), text(generic.area));
    if (has(kTexts, id, 80))
        d.indicationsAndUsage = QStringLiteral("Prescribed in %1.").arg(text(generic.area));
    if (has(kTexts + 100, id, 70))
        d.contraindications = QStringLiteral("Known allergy to %1.").arg(genericName);
    // The count is drawn once, then each name joins a head and a tail drawn separately.
    for (int i = 0, brands = between(kBrands, id, 1, 3); i < brands; ++i)
        d.brandNames.append(text(pick(brandHeads, kBrandHead + 100 * quint64(i), id))
            + text(pick(brandTails, kBrandTail + 100 * quint64(i), id)));
    // The draws are independent, so one effect can appear twice in a record.
    for (int i = 0, effects = between(kEffects, id, 2, 4); i < effects; ++i)
        d.sideEffects.append(text(pick(sideEffects, kEffect + 100 * quint64(i), id)));
    // Built from the list above, so it has to come after that loop.
    if (has(kTexts + 200, id, 60))
        d.adverseReactions = d.sideEffects.join(QStringLiteral(", ")) + u'.';
    for (int i = 0, others = between(kInteractions, id, 0, 3); i < others; ++i)
        d.drugInteractions.append(text(pick(generics, kInteraction + 100 * quint64(i), id).name));
    d.pharmacology = {
        QStringLiteral("Broken down mainly by %1.").arg(text(pick(metabolisers, kTexts + 300, id)))
    };
    if (has(kTexts + 400, id, 60))
        d.pregnancy.append(QStringLiteral("Use only if clearly needed."));
    if (has(kTexts + 500, id, 50))
        d.lactation.append(QStringLiteral("Passes into breast milk in small amounts."));
    d.warning = { text(pick(warnings, kWarning, id)) };
    if (has(kSecondWarning, id, 40))
        d.warning.append(text(pick(warnings, kSecondWarning, id)));
    // Gives 5 to 100 mg in steps of 5. The dosage texts and the general dosage share it, so they
    // agree.
    const int dose = between(kDose, id, 1, 20) * 5;
    d.dosage = { QStringLiteral("%1 mg once daily").arg(dose) };
    if (has(kDose, id, 30))
        d.dosage.append(QStringLiteral("up to %1 mg twice daily").arg(dose * 2));
    if (has(kTexts + 600, id, 40))
        d.drugDiseaseInteraction.append(QStringLiteral("Use with care in kidney disease."));
    d.generalDosageValue = { QStringLiteral("%1 mg").arg(dose) };
    return d;
}

DrugList generatedDrugRow(qint64 id)
{
    // Takes the fields from the full record, so a list row matches the drug of the same id.
    const Drug d = generatedDrug(id);
    return { d.id, d.name, d.brandNames };
}

DrugProduct generatedProductRow(qint64 id)
{
    // Three products in a row belong to one drug: product 5 gives drug 2 and `k` 1, hence 90
    // tablets and a strength of 10 to 100 mg in steps of 10.
    const qint64 drugId = (id - 1) / 3 + 1;
    const qint64 k = (id - 1) % 3;
    const QString name = generatedDrug(drugId).displayName()
        + QStringLiteral(" %1 mg, %2 tablets")
              .arg(between(kStrength, id, 1, 10) * 5 * (k + 1))
              .arg(packSizes[std::size_t(k)]);
    QList<DrugProductImage> images;
    for (int n = 1, count = between(kImages, id, 1, 3); n <= count; ++n) {
        const QString stem = QStringLiteral("%1/products/%2-%3")
                                 .arg(QLatin1StringView(generatedMediaBase))
                                 .arg(id)
                                 .arg(n);
        DrugProductImage image { stem + QStringLiteral(".png"), std::nullopt };
        // `n` shifts the kind, so each picture has its own chance of a thumbnail; without one the
        // field stays empty.
        if (has(kThumbnail + quint64(n), id, 85))
            image.thumbnailUrl = stem + QStringLiteral("-thumb.png");
        images.append(image);
    }
    // "3" starts the codes of medicines; the id makes each one unique.
    const QString upc = QStringLiteral("3%1").arg(id, 11, 10, QChar(u'0'));
    // The product and the record nested in it share the id.
    return { id, upc, { id, name, images }, drugId };
}

zqv::test::FixtureResponse pageOfRows(
    const zqv::test::RecordedRequest& request, const boost::json::array& rows)
{
    sample::Request asked { .method = request.method, .path = request.path };
    // QUrlQuery leaves "+" as it is, while form-style queries use it for a space. A literal plus
    // arrives as "%2B" and is not touched.
    asked.query
        = QUrlQuery(QString::fromUtf8(request.rawQuery).replace(u'+', QStringLiteral("%20")));
    // The 10 is the page size used when the request names none.
    const sample::Response page = sample::pageOf(asked, rows, 10);
    return { page.status, { { "Content-Type", page.contentType } }, page.body };
}

} // namespace zqv::bench
