/*
 * Serves patient records, disease and drug lists, product photos, notes and document addresses
 * over the fixture server. The handlers for a single patient split the path, check the id and the
 * access, and then answer through the query methods further up. Sample data comes from m_data,
 * while changes are kept apart: whole records in m_records, photo lists and notes in m_products,
 * uploaded bytes in m_photos. Reads look at the stored changes first and fall back to the sample.
 */
#include "support/patients_backend.h"

#include "support/auth_backend.h"
#include "support/backend_answers.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QUrl>
#include <boost/json.hpp>

namespace zqv::test {

namespace json = boost::json;

namespace {

// One text that is not an id spoils the whole list, while an empty list gives an empty result and
// not a failure.
std::optional<QList<qint64>> idsOf(const QStringList& texts)
{
    QList<qint64> ids;
    for (const QString& text : texts) {
        const auto id = idOf(text);
        if (!id)
            return std::nullopt;
        ids.append(*id);
    }
    return ids;
}

// Deterministic list lengths per patient, so that the filters have something to tell apart.
int diseaseCountOf(qint64 patientId)
{
    // Gives 4 to 8: patient 7 has 4 + 7 % 5 = 6 diseases.
    return 4 + int(patientId % 5);
}
int drugCountOf(qint64 patientId)
{
    // Gives 3 to 6: patient 7 has 3 + 7 % 4 = 6 drugs.
    return 3 + int(patientId % 4);
}

/// The list row of a full record.
PatientListModel rowOf(const PatientModel& p)
{
    // The values are given by position, so their order has to match PatientListModel.
    return { p.id, p.firstName, p.lastName, p.email, p.analysisStatus, p.gender, p.phoneNumber,
        p.sku, p.dateOfBirth, std::nullopt };
}

/// The one part named "file" of a multipart form: its file name and content.
std::optional<QPair<QString, QByteArray>> uploadedFile(const RecordedRequest& request)
{
    const QByteArray contentType = request.header("content-type");
    const qsizetype at = contentType.indexOf("boundary=");
    if (!contentType.startsWith("multipart/form-data") || at < 0)
        return std::nullopt;
    // Takes all that follows "boundary=", so the boundary has to be the header's last parameter.
    // Quotes around it are not part of it and are dropped.
    QByteArray boundary = contentType.mid(at + 9);
    if (boundary.startsWith('"') && boundary.endsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray delimiter = "--" + boundary;
    const QByteArray& body = request.body;
    qsizetype start = body.indexOf(delimiter);
    while (start >= 0) {
        const qsizetype headersStart = start + delimiter.size() + 2; // after CRLF
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", headersStart);
        // The line break before a delimiter belongs to the delimiter and not to the content, so it
        // is searched for along with it.
        const qsizetype next = body.indexOf("\r\n" + delimiter, headersStart);
        // A blank line beyond the next delimiter would belong to a later part. A form without a
        // "file" part ends here too, since no further delimiter follows the closing one.
        if (headersEnd < 0 || next < 0 || headersEnd > next)
            return std::nullopt;
        const QByteArray headers = body.mid(headersStart, headersEnd - headersStart);
        for (const QByteArray& line : headers.split('\n')) {
            const QByteArray header = line.trimmed();
            if (!header.toLower().startsWith("content-disposition:")
                || !header.contains("name=\"file\""))
                continue;
            const qsizetype nameAt = header.indexOf("filename=\"");
            if (nameAt < 0)
                return std::nullopt;
            const qsizetype nameEnd = header.indexOf('"', nameAt + 10);
            // The 10 is the length of the text up to and including the opening quote, so
            // filename="box.png" gives box.png.
            const QString fileName
                = QString::fromUtf8(header.mid(nameAt + 10, nameEnd - nameAt - 10));
            // The content starts after the 4 bytes of the blank line and stops before the next
            // delimiter's line break: with headersEnd 100 and next 150 it is the 46 bytes from 104
            // on.
            return QPair { fileName, body.mid(headersEnd + 4, next - headersEnd - 4) };
        }
        // Skips the line break, so that `start` is at the delimiter itself, as at the first pass.
        start = next + 2;
    }
    return std::nullopt;
}

/// A patient's photo of the sample, without text: a shelf in a colour of its own with a
/// round box on it.
QByteArray renderPhoto(qint64 imageId)
{
    QImage image(480, 360, QImage::Format_RGB32);
    // Ids that follow each other lie 67 degrees of hue apart: 101 gives 6767 % 360 = 287 and 102
    // gives 354. As 67 and 360 share no factor, a hue returns only after 360 ids.
    const QColor tint = QColor::fromHsv(int(imageId * 67 % 360), 90, 220);
    image.fill(tint);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(tint.darker(140));
    p.drawRect(QRectF(0, 260, 480, 100));
    p.setBrush(QColor(0xFA, 0xFA, 0xFA));
    p.drawEllipse(QRectF(170, 110, 140, 160));
    p.setBrush(tint.darker(170));
    p.drawRect(QRectF(170, 170, 140, 30));
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

// `auth` may be null, in which case mayRead() lets every request through.
PatientsBackend::PatientsBackend(FixtureServer& server, SampleData data, const AuthBackend* auth)
    : m_server(server)
    , m_data(data)
    , m_auth(auth)
{
}

// The rules hold a pointer to this object, which has to outlive their use. Paths ending in a star
// share one handler each, which picks the resource from the remaining segments. The PUT that
// activates a kit is not among these rules; PatientProfileBackend installs it.
void PatientsBackend::install()
{
    m_server.on("GET", QStringLiteral("/api/v1/patients/"),
        guarded([this](const RecordedRequest& r) { return listPatients(r); }));
    m_server.on("GET", QStringLiteral("/api/v1/patients/*"),
        guarded([this](const RecordedRequest& r) { return patientEndpoint(r); }));
    m_server.on("GET", QStringLiteral("/api/v1/accounts/physicians/"),
        guarded([this](const RecordedRequest&) { return jsonOf(physicians()); }));
    for (const char* method : { "GET", "POST", "PUT", "DELETE" })
        m_server.on(method, QStringLiteral("/api/v1/mobile/patients/*"),
            guarded([this](const RecordedRequest& r) { return mobileEndpoint(r); }));
    // Picture hosts get no token: the photos are served to anyone with their address.
    m_server.on("GET", QStringLiteral("/media/photos/*"),
        [this](const RecordedRequest& r) { return photoEndpoint(r); });
}

// The file name goes in last because its percent escapes could be taken for place markers by a
// later arg(). Encoding also turns a slash in the name into an escape, so the name stays one path
// segment.
QString PatientsBackend::photoUrl(qint64 imageId, const QString& fileName) const
{
    return QStringLiteral("%1/media/photos/%2/%3")
        .arg(m_server.baseUrl())
        .arg(imageId)
        .arg(QString::fromUtf8(QUrl::toPercentEncoding(fileName)));
}

FixtureResponse PatientsBackend::photoEndpoint(const RecordedRequest& request) const
{
    // The address must have a name after the id, but only the id selects the photo.
    static const QRegularExpression path(QStringLiteral("^/media/photos/(\\d+)/[^/]+$"));
    const auto match = path.match(request.path);
    if (!match.hasMatch())
        return notFound();
    const qint64 id = match.captured(1).toLongLong();
    // Uploaded bytes go back as they came, under a neutral content type, since the type sent with
    // the upload is not kept.
    if (const auto uploaded = m_photos.constFind(id); uploaded != m_photos.cend())
        return FixtureResponse::text(*uploaded, 200, "application/octet-stream");
    // The sample's own photos: every patient's of every sample product.
    for (qint64 patientId = firstPatientId; knowsPatient(patientId); ++patientId)
        for (const QString& upc : sampleUpcs())
            for (const ProductImage& image : images(patientId, upc))
                if (image.id == id)
                    return FixtureResponse::text(renderPhoto(id), 200, "image/png");
    // A sample photo that was deleted ends here as well, because images() no longer lists it.
    return notFound();
}

FixtureServer::Handler PatientsBackend::guarded(FixtureServer::Handler handler) const
{
    return guardedBy(m_auth, std::move(handler));
}

// Limits accounts of the type "Patient" to the ids in their own list; other types read every
// patient. A request for which no account is found passes this check, and the routes that use it
// are installed through guarded().
bool PatientsBackend::mayRead(const RecordedRequest& request, qint64 patientId) const
{
    if (!m_auth)
        return true;
    const auto account = m_auth->accountFor(request.header("authorization"));
    return !account || account->account.userType != u"Patient"
        || account->account.patients.contains(patientId);
}

FixtureResponse PatientsBackend::forbidden()
{
    return FixtureResponse::json(
        R"({"detail":"You do not have permission to perform this action."})", 403);
}

// The step of 5 shares no factor with 12, so the at most 8 ids of a patient are distinct. Patient
// 7 has 6 of them: 8, 1, 6, 11, 4 and 9.
QList<qint64> PatientsBackend::diseaseIdsOf(qint64 patientId)
{
    QList<qint64> ids;
    for (int k = 0; k < diseaseCountOf(patientId); ++k)
        ids.append(1 + (patientId + 5 * k) % 12);
    return ids;
}

// Works like diseaseIdsOf() with a step of 3 among 8 ids. Patient 7 gets 8, 3, 6, 1, 4 and 7.
QList<qint64> PatientsBackend::drugIdsOf(qint64 patientId)
{
    QList<qint64> ids;
    for (int k = 0; k < drugCountOf(patientId); ++k)
        ids.append(1 + (patientId + 3 * k) % 8);
    return ids;
}

QList<PatientListModel> PatientsBackend::patientRows(const PatientFilter& filter) const
{
    // An empty filter lets every row pass, and a filled one needs a single match. The three
    // filters are joined with "and" below, so a row has to satisfy each of them.
    const auto anyOf = [](const auto& wanted, auto matches) {
        return wanted.isEmpty() || std::any_of(wanted.begin(), wanted.end(), matches);
    };
    const QString search = filter.search.trimmed();
    QList<PatientListModel> rows;
    // Runs over the sample's ids, so a stored record with an id past that range gets no row.
    for (qint64 id = firstPatientId; id < firstPatientId + patientCount; ++id) {
        const auto set = m_records.constFind(id);
        PatientListModel row = set != m_records.cend() ? rowOf(*set) : m_data.patientRow(id);
        // From firstStatusCycleId on, patient() replaces the sample's status. Taking it from there
        // keeps the row in step with the full record.
        if (id >= firstStatusCycleId && set == m_records.cend())
            row.analysisStatus = patient(id).analysisStatus;
        // The search matches a part of any of these texts, whatever the case. A missing sku
        // becomes an empty text, which cannot contain a search that is not empty.
        const QStringList texts { row.firstName, row.lastName, row.email,
            row.sku.value_or(QString()) };
        if (!search.isEmpty() && std::none_of(texts.begin(), texts.end(), [&](const QString& t) {
                return t.contains(search, Qt::CaseInsensitive);
            }))
            continue;
        const QList<qint64> diseases = diseaseIdsOf(row.id);
        const QList<qint64> drugs = drugIdsOf(row.id);
        if (anyOf(filter.diseases, [&](qint64 d) { return diseases.contains(d); })
            && anyOf(filter.drugs, [&](qint64 d) { return drugs.contains(d); })
            && anyOf(filter.statuses, [&](const QString& s) { return s == row.statusString(); }))
            rows.append(row);
    }
    return rows;
}

// Stored records count too, which is how an id made by an activation becomes reachable in the
// endpoints.
bool PatientsBackend::knowsPatient(qint64 patientId) const
{
    return (patientId >= firstPatientId && patientId < firstPatientId + patientCount)
        || m_records.contains(patientId);
}

// A stored record is returned as it was set, with no status cycling. The id is not checked here;
// the endpoints ask knowsPatient() first.
PatientModel PatientsBackend::patient(qint64 patientId) const
{
    const auto set = m_records.constFind(patientId);
    if (set != m_records.cend())
        return *set;
    PatientModel record = m_data.patient(patientId);
    if (patientId >= firstStatusCycleId) {
        const auto& statuses = EnumTraits<AnalysisStatus>::values;
        // The id firstStatusCycleId gets the first status of the table, the next id the second,
        // and after the last one the cycle starts again.
        record.analysisStatus
            = statuses[std::size_t(patientId - firstStatusCycleId) % std::size(statuses)].value;
    }
    return record;
}

void PatientsBackend::setPatient(PatientModel record)
{
    // Copied out first, so that the key does not depend on a record being moved in the same call.
    const qint64 id = record.id;
    m_records.insert(id, std::move(record));
}

// The length is the one mobileEndpoint() checks a single disease's id against, so the list and the
// detail pages agree.
QList<PatientDiseaseList> PatientsBackend::diseaseRows(qint64 patientId) const
{
    return m_data.diseaseRows(patientId, diseaseCountOf(patientId));
}

PatientDiseaseModel PatientsBackend::disease(qint64 patientId, qint64 diseaseId) const
{
    return m_data.disease(patientId, diseaseId, variantsPerDisease);
}

QList<PatientDrugList> PatientsBackend::drugRows(qint64 patientId) const
{
    return m_data.drugRows(patientId, drugCountOf(patientId));
}

PatientDrug PatientsBackend::drug(qint64 patientId, qint64 drugId) const
{
    return m_data.drug(patientId, drugId, phenotypesPerDrug);
}

QList<PatientPhysician> PatientsBackend::physicians() const
{
    QList<PatientPhysician> all;
    for (qint64 id = 1; id <= physicianCount; ++id)
        all.append(m_data.physician(id));
    return all;
}

// Only documents the record names are listed: the report and the questionnaire when they have an
// address, then each clinical note. patientEndpoint() uses this list to decide which document
// requests it answers.
QStringList PatientsBackend::documentPaths(qint64 patientId) const
{
    const PatientModel record = patient(patientId);
    QStringList paths;
    if (record.report && record.report->url)
        paths.append(*record.report->url);
    if (const auto* completed = std::get_if<CompletedPatientQuestionnaire>(&record.questionnaire);
        completed && completed->url)
        paths.append(*completed->url);
    for (const ClinicalNote& note : record.clinicalNotes)
        paths.append(note.filepath);
    return paths;
}

// The path is inserted unencoded and last, so a percent sign followed by a digit in it is not
// taken for a place marker.
QString PatientsBackend::documentUrl(qint64 patientId, const QString& path)
{
    return QStringLiteral("https://files.corvantis.example/patients/%1/%2?signature=sample")
        .arg(patientId)
        .arg(path);
}

// The order matters, because a product's place in this list enters the ids of its seeded photos
// and note.
QStringList PatientsBackend::sampleUpcs() const
{
    QStringList upcs;
    for (qint64 id = 1; id <= 3; ++id)
        upcs.append(m_data.vendorProduct(id).product.upc);
    return upcs;
}

// What a product holds before its first change: two photos and a note for a product of the sample,
// nothing for another one.
PatientsBackend::ProductState PatientsBackend::seededState(
    qint64 patientId, const QString& upc) const
{
    ProductState state;
    const qsizetype index = sampleUpcs().indexOf(upc);
    if (index < 0)
        return state;
    // Leaves room for ten ids per product and a hundred per patient. Patient 7 with the second
    // product, index 1, gets base 710, photos 711 and 712, and the note 710.
    const qint64 base = patientId * 100 + index * 10;
    state.images = { { base + 1, photoUrl(base + 1, QStringLiteral("shelf.png")) },
        { base + 2, photoUrl(base + 2, QStringLiteral("box.png")) } };
    state.note = ProductNote { base, QStringLiteral("Take with food; ask about the generic.") };
    return state;
}

// For changes only: the first access stores the seeded state, so that an upload adds to the
// sample's photos instead of replacing them. The reference points into m_products and should be
// used before another product's state is asked for.
PatientsBackend::ProductState& PatientsBackend::productState(qint64 patientId, const QString& upc)
{
    const ProductKey key { patientId, upc };
    auto found = m_products.find(key);
    if (found == m_products.end())
        found = m_products.insert(key, seededState(patientId, upc));
    return *found;
}

// Reads without storing anything, unlike productState(), so looking at a product leaves m_products
// as it is.
QList<ProductImage> PatientsBackend::images(qint64 patientId, const QString& upc) const
{
    const auto found = m_products.constFind({ patientId, upc });
    return found != m_products.cend() ? found->images : seededState(patientId, upc).images;
}

std::optional<ProductNote> PatientsBackend::note(qint64 patientId, const QString& upc) const
{
    const auto found = m_products.constFind({ patientId, upc });
    return found != m_products.cend() ? found->note : seededState(patientId, upc).note;
}

FixtureResponse PatientsBackend::listPatients(const RecordedRequest& request) const
{
    const auto pairs = queryPairs(request.rawQuery);
    // A parameter that is absent gives an empty list, which means no filter, while one bad id
    // refuses the whole request.
    const auto diseases = idsOf(valuesOf(pairs, QStringLiteral("diseases")));
    const auto drugs = idsOf(valuesOf(pairs, QStringLiteral("drugsv2")));
    if (!diseases || !drugs)
        return badRequest("detail", "Enter a whole number.");
    return jsonOf(patientRows({ valuesOf(pairs, QStringLiteral("search")).value(0), *diseases,
        *drugs, valuesOf(pairs, QStringLiteral("statuses")) }));
}

FixtureResponse PatientsBackend::patientEndpoint(const RecordedRequest& request) const
{
    // api, v1, patients, id, ...
    const QStringList segments = pathSegments(request.path);
    const auto patientId = idOf(segments.value(3));
    // The slash after the id leaves an empty last segment, so "/api/v1/patients/7/" has five. A
    // shorter path gives an empty id text instead of an access out of range.
    if (segments.size() < 5 || !patientId || !knowsPatient(*patientId))
        return notFound();
    if (!mayRead(request, *patientId))
        return forbidden();
    const QStringList rest = segments.mid(4);

    // The single empty segment stands for a path that ends right after the id and its slash.
    if (rest == QStringList { QString() })
        return jsonOf(patient(*patientId));
    if (rest == QStringList { QStringLiteral("department-diseases"), QString() })
        return jsonOf(m_data.departments(*patientId));
    if (rest
        == QStringList {
            QStringLiteral("department-diseases"), QStringLiteral("details"), QString() }) {
        const QStringList d = valuesOf(queryPairs(request.rawQuery), QStringLiteral("d"));
        const auto ids = idsOf(d.value(0).split(u',', Qt::SkipEmptyParts));
        // The ids come in one parameter, separated by commas: "3,8" asks for two diseases. A
        // repeated parameter or one without ids is refused.
        if (d.size() != 1 || !ids || ids->isEmpty())
            return badRequest("d", "Enter a list of disease ids.");
        return jsonOf(m_data.departmentDetails(*patientId, *ids));
    }
    if (rest.first().startsWith(u"files")) {
        // Whatever follows "files", with or without a slash of its own.
        QString document = QUrl::fromPercentEncoding(rest.join(u'/').mid(5).toUtf8());
        // After "files" is cut off, "files/a.pdf" leaves "/a.pdf", which has to become "a.pdf" to
        // equal a path of the record.
        while (document.startsWith(u'/'))
            document.remove(0, 1);
        if (!documentPaths(*patientId).contains(document))
            return notFound();
        // The body is a bare JSON string holding the address, not an object.
        return FixtureResponse::json(QByteArray::fromStdString(
            json::serialize(json::value(toJsonString(documentUrl(*patientId, document))))));
    }
    return notFound();
}

FixtureResponse PatientsBackend::mobileEndpoint(const RecordedRequest& request)
{
    // api, v1, mobile, patients, id, ...
    const QStringList segments = pathSegments(request.path);
    const auto patientId = idOf(segments.value(4));
    // One segment more than in patientEndpoint(), because of "mobile" in the path.
    if (segments.size() < 6 || !patientId || !knowsPatient(*patientId))
        return notFound();
    if (!mayRead(request, *patientId))
        return forbidden();
    const QStringList rest = segments.mid(5);
    const bool get = request.method == "GET";

    if (get && rest == QStringList { QStringLiteral("diseases"), QString() })
        return jsonOf(diseaseRows(*patientId));
    if (get && rest == QStringList { QStringLiteral("drugs"), QString() })
        return jsonOf(drugRows(*patientId));
    // Matches a list name, an id and the final slash. Product paths have at least one segment more
    // when they end in a slash, so they pass on to the rule below.
    if (get && rest.size() == 3 && rest.last().isEmpty()) {
        const auto id = idOf(rest.at(1));
        // Ids above the length of the list are not found: patient 7 has 6 diseases, so 6 is
        // answered and 7 is not.
        if (rest.first() == u"diseases" && id && *id <= diseaseCountOf(*patientId))
            return jsonOf(disease(*patientId, *id));
        if (rest.first() == u"drugs" && id && *id <= drugCountOf(*patientId))
            return jsonOf(drug(*patientId, *id));
        return notFound();
    }
    // The product code is decoded here, since it is compared with the plain codes of the sample,
    // and the handler gets just the segments after it.
    if (rest.size() >= 3 && rest.first() == u"products" && !rest.at(1).isEmpty())
        return productEndpoint(
            request, *patientId, QUrl::fromPercentEncoding(rest.at(1).toUtf8()), rest.mid(2));
    return notFound();
}

// A method and path that fit no branch fall through to the last line and get "not found", so a new
// operation needs its own branch here.
FixtureResponse PatientsBackend::productEndpoint(
    const RecordedRequest& request, qint64 patientId, const QString& upc, const QStringList& rest)
{
    const QByteArray& method = request.method;
    if (rest == QStringList { QStringLiteral("images"), QString() }) {
        if (method == "GET")
            return jsonOf(images(patientId, upc));
        if (method == "POST") {
            const auto file = uploadedFile(request);
            if (!file)
                return badRequest("file", "No file was submitted.");
            // The same id goes into the address, the photo list and m_photos, which is how
            // photoEndpoint() finds the bytes when the address is fetched.
            const qint64 id = m_nextId++;
            const ProductImage image { id, photoUrl(id, file->first) };
            m_photos.insert(id, file->second);
            // The state is seeded before the photo is added, so a first upload comes after the two
            // sample photos.
            productState(patientId, upc).images.append(image);
            return jsonOf(image, 201);
        }
    }
    if (method == "DELETE" && rest.size() == 3 && rest.first() == u"images"
        && rest.last().isEmpty()) {
        const auto imageId = idOf(rest.at(1));
        QList<ProductImage>& list = productState(patientId, upc).images;
        // The number of removed entries tells whether the photo was there, so deleting it a second
        // time gives "not found". Sample photos can be deleted as well, since the seeded state is
        // stored first.
        if (!imageId || list.removeIf([&](const ProductImage& i) { return i.id == *imageId; }) == 0)
            return notFound();
        return FixtureResponse::empty(204);
    }
    if (rest == QStringList { QStringLiteral("note"), QString() }) {
        if (method == "GET") {
            const auto found = note(patientId, upc);
            return found ? jsonOf(*found) : notFound();
        }
        if (method == "PUT") {
            const json::value body = request.json();
            const json::value* text
                = body.is_object() ? body.as_object().if_contains("drugNote") : nullptr;
            // The text has to be a JSON string, but an empty one is accepted and stored.
            if (!text || !text->is_string())
                return badRequest("drugNote", "This field is required.");
            ProductState& state = productState(patientId, upc);
            const json::string& s = text->as_string();
            // A note that is overwritten keeps its id. A first note takes the next number of the
            // counter that uploaded photos use too.
            state.note = ProductNote { state.note ? state.note->id : m_nextId++,
                QString::fromUtf8(s.data(), qsizetype(s.size())) };
            return jsonOf(*state.note);
        }
    }
    return notFound();
}

} // namespace zqv::test
