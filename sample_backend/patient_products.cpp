// A patient's own photos and note of a product.
#include "sample_backend.h"

namespace zqv::sample {

namespace {

/// The content of the part named "file" of a multipart form, or none.
std::optional<QByteArray> uploadedFile(const Request& request)
{
    const QByteArray type = request.header("content-type");
    // The 9 further down is the length of "boundary=". Without a boundary the body cannot be
    // divided, so there is no file.
    const qsizetype at = type.indexOf("boundary=");
    if (at < 0)
        return std::nullopt;
    // In the body each boundary is preceded by two dashes, so "boundary=abc" is searched for as
    // "--abc".
    QByteArray boundary = "--" + type.mid(at + 9).trimmed();
    // The value may be quoted. Position 2 is the first character after the dashes; from --"abc"
    // the cut at 3 leaves abc" and the last quote is then chopped off, which gives --abc again.
    if (boundary.size() > 3 && boundary.at(2) == '"')
        boundary = "--" + boundary.mid(3).chopped(1);
    const QByteArray& body = request.body;
    // A part is what lies between two neighbouring boundaries. The closing boundary starts with
    // the same bytes, so it ends the last part, and the search then finds no next one and stops.
    for (qsizetype start = body.indexOf(boundary); start >= 0;) {
        const qsizetype next = body.indexOf(boundary, start + boundary.size());
        if (next < 0)
            break;
        const QByteArray part = body.mid(start + boundary.size(), next - start - boundary.size());
        const qsizetype headersEnd = part.indexOf("\r\n\r\n");
        // Only the headers before the blank line are searched for the name, so the same text
        // inside a file's content does not count.
        if (headersEnd >= 0 && part.left(headersEnd).contains("name=\"file\"")) {
            QByteArray content = part.mid(headersEnd + 4);
            // The line break before the next boundary belongs to the boundary. Just one is
            // removed, so a file that itself ends in a line break keeps it.
            if (content.endsWith("\r\n"))
                content.chop(2);
            return content;
        }
        // The boundary that ended this part also begins the next one.
        start = next;
    }
    return std::nullopt;
}

} // namespace

// Must keep the form that the photos route in media.cpp matches, which finds the picture by this
// id alone.
QString SampleBackend::photoUrl(qint64 photoId) const
{
    return QStringLiteral("%1/media/photos/%2.png").arg(baseUrl()).arg(photoId);
}

void SampleBackend::installPatientProducts()
{
    // Finds the patient (when the caller may see it) and the product of the path.
    const auto route = [this](const QByteArray& method, const QString& tail,
                           std::function<Response(
                               const Request&, json::object& patient, const json::object& product)>
                               answer) {
        // The patient and the product take captures 1 and 2, so captures in a tail start at 3. The
        // answer is copied into the handler, because it runs long after this function has
        // returned.
        signedIn(method, QStringLiteral("/api/v1/mobile/patients/(\\d+)/products/([^/]+)/") + tail,
            [this, answer](const Request& request, json::object& account) {
                json::object* patient = visiblePatient(account, request.number(1));
                const json::object* product = m_world.productByUpc(request.captures.at(2));
                // The patient is checked before the product, so a caller who may not see the
                // patient gets that refusal whether or not the product exists.
                if (!patient)
                    return patientRefusal(request.number(1));
                if (!product)
                    return Response::notFound();
                return answer(request, *patient, *product);
            });
    };

    route("GET", QStringLiteral("images/"),
        [this](const Request&, json::object& patient, const json::object& product) {
            // The patient's photos of all products are in one list, so those of other products are
            // passed over. With no photo the answer is an empty array.
            json::array images;
            for (const json::value& photo : patient.at("photos").as_array())
                if (idOf(photo.as_object(), "product") == idOf(product))
                    images.push_back(json::object { { "id", photo.at("id") },
                        { "url", jsonText(photoUrl(idOf(photo.as_object()))) } });
            return Response::json(images);
        });
    route("POST", QStringLiteral("images/"),
        [this](const Request& request, json::object& patient, const json::object& product) {
            const std::optional<QByteArray> file = uploadedFile(request);
            if (!file)
                return Response::json(
                    json::object { { "file", json::array { "No file was submitted." } } }, 400);
            // One id ties the two stores together: the bytes are kept under it for the photo's
            // address, and the patient's record carries it so that the list above shows the photo.
            const qint64 id = m_world.newId();
            m_uploadedPhotos.insert(id, *file);
            patient.at("photos").as_array().push_back(
                json::object { { "id", id }, { "product", idOf(product) } });
            return Response::json(
                json::object { { "id", id }, { "url", jsonText(photoUrl(id)) } }, 201);
        });
    route("DELETE", QStringLiteral("images/(\\d+)/"),
        [](const Request& request, json::object& patient, const json::object&) {
            // A reference, not a copy, so that the erase below changes the patient's record
            // itself. The photo is sought by its id among all the patient's photos.
            json::array& photos = patient.at("photos").as_array();
            const auto photo = std::find_if(photos.begin(), photos.end(),
                [&](const json::value& p) { return idOf(p.as_object()) == request.number(3); });
            if (photo == photos.end())
                return Response::notFound();
            photos.erase(photo);
            return Response { 204, {}, {} };
        });

    route("GET", QStringLiteral("note/"),
        [](const Request&, json::object& patient, const json::object& product) {
            // A patient without a note of this product gets "not found" rather than an empty note.
            for (const json::value& note : patient.at("notes").as_array())
                if (idOf(note.as_object(), "product") == idOf(product))
                    return Response::json(
                        json::object { { "id", note.at("id") }, { "note", note.at("note") } });
            return Response::notFound();
        });
    route("PUT", QStringLiteral("note/"),
        [this](const Request& request, json::object& patient, const json::object& product) {
            // The text comes in as "drugNote" but is stored and answered as "note". A body that is
            // no object is treated like a missing field. The pointer refers into the body, which
            // must therefore outlive it.
            const json::value body = request.json();
            const json::value* text
                = body.is_object() ? body.as_object().if_contains("drugNote") : nullptr;
            if (!text || !text->is_string())
                return Response::json(
                    json::object { { "drugNote", json::array { "This field is required." } } },
                    400);
            json::array& notes = patient.at("notes").as_array();
            // A patient has one note per product: a second PUT replaces the text and keeps the id,
            // and only the first one creates an entry. An empty text is stored like any other.
            for (json::value& note : notes)
                if (idOf(note.as_object(), "product") == idOf(product)) {
                    note.as_object()["note"] = *text;
                    return Response::json(
                        json::object { { "id", note.at("id") }, { "note", *text } });
                }
            const qint64 id = m_world.newId();
            notes.push_back(
                json::object { { "id", id }, { "product", idOf(product) }, { "note", *text } });
            return Response::json(json::object { { "id", id }, { "note", *text } });
        });
}

} // namespace zqv::sample
