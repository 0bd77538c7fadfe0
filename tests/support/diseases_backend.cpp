/*
 * Computes a fixed disease catalogue from small tables and serves it as a searchable, paged
 * listing and as single diseases. Nothing is stored per disease: the id alone decides the name,
 * department, MedGen id and description, so the static functions give tests the same data that the
 * routes answer. DepartmentsBackend builds on those static functions too, and needs no instance of
 * this class for it.
 */
#include "support/diseases_backend.h"

#include "support/backend_answers.h"

#include <algorithm>
#include <array>

namespace zqv::test {

namespace {

// Each condition with the department that offers it (1 to 5, 0 for none).
struct Condition {
    const char* name;
    qint64 department;
};

// The position in this table is part of a disease's id: entry 0 stands for diseases 1, 71, 141 and
// 211, one for each form. Inserting or moving an entry therefore renumbers the diseases, and
// adding one also changes diseaseCount.
constexpr std::array<Condition, 70> conditions { {
    { "Long QT syndrome", 1 },
    { "Huntington disease", 2 },
    { "Hereditary breast and ovarian cancer", 3 },
    { "Maturity-onset diabetes of the young", 4 },
    { "Fragile X syndrome", 5 },
    { "Alpha-1 antitrypsin deficiency", 0 },
    { "Familial hypercholesterolemia", 1 },
    { "Spinocerebellar ataxia", 2 },
    { "Lynch syndrome", 3 },
    { "Congenital adrenal hyperplasia", 4 },
    { "22q11.2 deletion syndrome", 5 },
    { "Cystic fibrosis", 0 },
    { "Hypertrophic cardiomyopathy", 1 },
    { "Charcot-Marie-Tooth disease", 2 },
    { "Familial adenomatous polyposis", 3 },
    { "Familial hypocalciuric hypercalcemia", 4 },
    { "Rett syndrome", 5 },
    { "Hereditary angioedema", 0 },
    { "Brugada syndrome", 1 },
    { "Amyotrophic lateral sclerosis", 2 },
    { "Li-Fraumeni syndrome", 3 },
    { "Hereditary hemochromatosis", 4 },
    { "Smith-Magenis syndrome", 5 },
    { "Polycystic kidney disease", 0 },
    { "Factor V Leiden thrombophilia", 1 },
    { "Early-onset Alzheimer disease", 2 },
    { "Cowden syndrome", 3 },
    { "Wilson disease", 4 },
    { "Prader-Willi syndrome", 5 },
    { "Alport syndrome", 0 },
    { "Dilated cardiomyopathy", 1 },
    { "Parkinson disease", 2 },
    { "Von Hippel-Lindau disease", 3 },
    { "Gaucher disease", 4 },
    { "Williams syndrome", 5 },
    { "Retinitis pigmentosa", 0 },
    { "Arrhythmogenic right ventricular cardiomyopathy", 1 },
    { "Dravet syndrome", 2 },
    { "Multiple endocrine neoplasia", 3 },
    { "Fabry disease", 4 },
    { "Stargardt disease", 0 },
    { "Marfan syndrome", 1 },
    { "Myotonic dystrophy", 2 },
    { "Hereditary diffuse gastric cancer", 3 },
    { "Pompe disease", 4 },
    { "Usher syndrome", 0 },
    { "Loeys-Dietz syndrome", 1 },
    { "Duchenne muscular dystrophy", 2 },
    { "Hereditary paraganglioma-pheochromocytoma", 3 },
    { "Phenylketonuria", 4 },
    { "Nonsyndromic hearing loss", 0 },
    { "Catecholaminergic polymorphic ventricular tachycardia", 1 },
    { "Spinal muscular atrophy", 2 },
    { "Familial partial lipodystrophy", 4 },
    { "Osteogenesis imperfecta", 0 },
    { "Ehlers-Danlos syndrome", 1 },
    { "Neurofibromatosis", 2 },
    { "Kallmann syndrome", 4 },
    { "Achondroplasia", 0 },
    { "Tuberous sclerosis complex", 2 },
    { "Hereditary spherocytosis", 0 },
    { "Malignant hyperthermia", 2 },
    { "Sickle cell disease", 0 },
    { "Beta thalassemia", 0 },
    { "Hemophilia A", 0 },
    { "Von Willebrand disease", 0 },
    { "G6PD deficiency", 0 },
    { "Familial Mediterranean fever", 0 },
    { "Primary ciliary dyskinesia", 0 },
    { "Tay-Sachs disease", 0 },
} };

// The four forms of each condition, so that a search for a condition finds several rows.
constexpr std::array<const char*, 4> forms { "", " type 2", " type 3", ", late onset" };

// "<" and "&" among them: descriptions are shown as plain text.
constexpr std::array<const char*, 3> descriptions {
    "%1 is an inherited condition; carriers may benefit from early screening.",
    "%1 follows a known inheritance pattern. Genetic counseling is recommended for relatives.",
    "Onset < 40 years & a family history raise the pre-test probability of %1.",
};

// The ids run through all conditions in the first form, then through all of them in the second,
// and so on. Id 72 has index 71, which is condition 1 and form 1: "Huntington disease type 2". The
// id must lie in 1 to diseaseCount, since a larger one would read past the end of forms.
QString nameOf(qint64 id)
{
    const auto index = std::size_t(id - 1);
    return QString::fromUtf8(conditions[index % conditions.size()].name)
        + QString::fromUtf8(forms[index / conditions.size()]);
}

} // namespace

DiseasesBackend::DiseasesBackend(FixtureServer& server, const AuthBackend* auth)
    : m_server(server)
    , m_auth(auth)
{
    // Ties the constant in the header to the tables: 70 conditions in 4 forms make 280.
    static_assert(diseaseCount == qint64(conditions.size() * forms.size()));
}

void DiseasesBackend::install()
{
    m_server.on("GET", QStringLiteral("/api/v1/mobile/diseases/"),
        guardedBy(m_auth, [](const RecordedRequest& request) {
            return pageOf(request, rows(queryValue(request, QStringLiteral("search"))));
        }));
    m_server.on("GET", QStringLiteral("/api/v1/mobile/diseases/*"),
        guardedBy(m_auth, [](const RecordedRequest& request) {
            // api, v1, mobile, diseases, id, ""
            const QStringList segments = pathSegments(request.path);
            // The wildcard also matches deeper paths, so the segment count is checked as well. A
            // segment that is no id becomes 0, which disease turns down.
            const auto found = segments.size() == 6 && segments.last().isEmpty()
                ? disease(idOf(segments.at(4)).value_or(0))
                : std::nullopt;
            return found ? jsonOf(*found) : notFound();
        }));
}

std::optional<Disease> DiseasesBackend::disease(qint64 id)
{
    if (id < 1 || id > diseaseCount)
        return std::nullopt;
    Disease d;
    d.id = id;
    d.name = nameOf(id);
    // Every ninth disease goes without a MedGen id. The modulus keeps the number at seven digits;
    // disease 1 gets C1007919.
    if (id % 9 != 0)
        d.medgenId = QStringLiteral("C%1").arg(1000000 + (id * 7919) % 9000000, 7, 10, QChar(u'0'));
    // Multiples of 7 get no text: 7 and 21 keep the description a new Disease has, while 14 and 28
    // get the blanks. For the others the remainder by 3 picks the sentence.
    if (id % 7 != 0)
        d.description = QString::fromUtf8(descriptions[std::size_t(id % 3)]).arg(d.name);
    else if (id % 14 == 0)
        d.description = QStringLiteral(" \n  "); // blanks only
    return d;
}

// The remainder drops the form, so all four forms of a condition share its department. There is no
// range check; callers pass ids of the catalogue.
qint64 DiseasesBackend::departmentOf(qint64 id)
{
    return conditions[std::size_t(id - 1) % conditions.size()].department;
}

// The cast to an unsigned type turns 0 and negative ids into huge numbers, so they count as no
// base form.
bool DiseasesBackend::isBaseForm(qint64 id)
{
    return std::size_t(id - 1) < conditions.size();
}

DiseaseListModel DiseasesBackend::row(qint64 id)
{
    return { id, nameOf(id) };
}

QList<DiseaseListModel> DiseasesBackend::rows(const QString& search)
{
    const QString term = search.trimmed();
    QList<DiseaseListModel> matching;
    for (qint64 id = 1; id <= diseaseCount; ++id) {
        // An empty term is contained in every name, so a blank search lists the whole catalogue.
        if (nameOf(id).contains(term, Qt::CaseInsensitive))
            matching.append(row(id));
    }
    sortByName(matching);
    return matching;
}

void DiseasesBackend::sortByName(QList<DiseaseListModel>& rows)
{
    // Comparing ids on equal names leaves no order to chance, which keeps the pages of a listing
    // consistent. A blank sorts before a comma, so the forms of Long QT syndrome come as 1, 71,
    // 141, 211.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        const int order = a.name.compare(b.name, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.id < b.id;
    });
}

} // namespace zqv::test
