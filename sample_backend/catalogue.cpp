// The disease catalogue, the departments' diseases, the drug catalogue with its products,
// vendors and offers, the barcode lookup, the scan history and the interaction checks.
#include "sample_backend.h"

#include <QDateTime>

namespace zqv::sample {

namespace {

// An empty term passes each record, so the list routes use one filter whether or not the request
// carries a search. Otherwise the text under the key must contain the term, in any letter case.
bool matches(const json::object& record, const QString& term, const char* key = "name")
{
    return term.isEmpty() || textOf(record, key).contains(term, Qt::CaseInsensitive);
}

// Gives the number beside its text with exactly two decimals and no currency sign: 12.5 becomes
// value 12.5 and formatted "12.50".
json::object price(double value)
{
    return { { "value", value }, { "formatted", jsonText(QString::number(value, 'f', 2)) } };
}

} // namespace

// The path is built from the product id, the picture's number and an optional suffix: product 7,
// picture 2 gives /media/products/7-2.png, and its thumbnail 7-2-thumb.png. The number counts from
// 1, as productRow's loop does.
QString SampleBackend::productImageUrl(qint64 productId, int number, bool thumbnail) const
{
    return QStringLiteral("%1/media/products/%2-%3%4.png")
        .arg(baseUrl())
        .arg(productId)
        .arg(number)
        .arg(thumbnail ? QStringLiteral("-thumb") : QString());
}

json::value SampleBackend::productRow(const json::object& product) const
{
    // The stored "images" field is a count, not a list. A product with images 2 gets entries for
    // pictures 1 and 2, each with a full and a thumbnail address; a count of 0 leaves the array
    // empty.
    json::array images;
    for (int n = 1; n <= int(idOf(product, "images")); ++n)
        images.push_back(
            json::object { { "url", jsonText(productImageUrl(idOf(product), n, false)) },
                { "thumbnail_url", jsonText(productImageUrl(idOf(product), n, true)) } });
    return json::object { { "id", product.at("id") }, { "upc", product.at("upc") },
        { "vendor_product",
            json::object { { "id", product.at("id") }, { "name", product.at("name") },
                { "images", images } } },
        { "drug_id", product.at("drug") } };
}

// One answer serves both readers of a product: the product row's keys beside the vendor
// product's ("/drugs//products/" and "/drugs/products/" are one path on the wire).
json::value SampleBackend::vendorProduct(
    const json::object& product, std::optional<qint64> vendorId) const
{
    // Starts from the plain row and adds keys to it. None of the keys added below has a name the
    // row already uses, so a reader of the row still finds its values unchanged.
    json::object answer = productRow(product).as_object();
    json::array prices, vendors;
    // The one offer whose price and url stand at the top level of the answer. It stays empty until
    // an offer qualifies, which also tells the first candidate from a later, cheaper one.
    std::optional<json::object> shown;
    double lowest = 0;
    for (const json::value& value : product.at("offers").as_array()) {
        const json::object& offer = value.as_object();
        // The result is dereferenced at once, so an offer may only name a vendor that the world
        // holds.
        const json::object& vendor = *m_world.find("vendors", idOf(offer, "vendor"));
        const double amount = offer.at("price").to_number<double>();
        const QString url = textOf(vendor, "site") + textOf(product, "upc");
        // Prices and vendors are filled in the same pass for each offer, whatever vendor was asked
        // for, so the same index in both arrays means the same offer.
        prices.push_back(json::object { { "vendor", vendor.at("name") }, { "price", price(amount) },
            { "url", jsonText(url) } });
        vendors.push_back(vendor.at("id"));
        // With a vendor id, only that vendor's offer is shown, whatever it costs. Without one the
        // cheapest wins, and the strict comparison keeps the earlier of two equal prices: offers
        // of 12, 9 and 9 show the second.
        if (vendorId ? idOf(vendor) == *vendorId : (!shown || amount < lowest)) {
            shown = price(amount);
            lowest = amount;
            answer["url"] = jsonText(url);
        }
    }
    answer["product"] = json::object { { "id", product.at("id") }, { "upc", product.at("upc") },
        { "drug_id", product.at("drug") } };
    answer["name"] = product.at("name");
    answer["description"] = product.at("description");
    // The price is null when the product has no offers or the vendor asked for makes none. In that
    // case the loop never set "url", so that key is absent rather than null.
    answer["price"] = shown ? json::value(*shown) : json::value();
    answer["prices"] = std::move(prices);
    answer["images"] = answer.at("vendor_product").at("images");
    answer["vendors"] = std::move(vendors);
    return answer;
}

// The reader tells three outcomes apart by "found_in": NotFound for an unknown code, Local for a
// product flagged as of the catalogue, and Vendor for the rest. An unknown code is thus a normal
// answer, not an error status.
json::value SampleBackend::barcodeAnswer(const QString& upc) const
{
    const json::object* product = m_world.productByUpc(upc);
    if (!product)
        return json::object { { "found_in", "NotFound" } };
    json::array vendors;
    for (const json::value& offer : product->at("offers").as_array())
        vendors.push_back(offer.at("vendor"));
    if (product->at("catalogue").as_bool()) {
        // A product with the catalogue flag set must point to an existing drug, since the lookup
        // is not tested. Products without a drug have to take the Vendor branch below.
        const json::object& drug = *m_world.find("drugs", idOf(*product, "drug"));
        return json::object { { "id", product->at("id") }, { "drug_id", drug.at("id") },
            { "drug_name", drug.at("name") }, { "upc", product->at("upc") },
            { "vendors", std::move(vendors) }, { "found_in", "Local" } };
    }
    // The empty braces mean no chosen vendor, so the nested product shows its cheapest offer.
    return json::object { { "id", product->at("id") }, { "product", vendorProduct(*product, {}) },
        { "upc", product->at("upc") }, { "vendors", std::move(vendors) },
        { "found_in", "Vendor" } };
}

// A stored scan holds only the code, and the product is looked up each time the history is read. A
// code that matches nothing yields just id, upc and time, without the name, image or drug keys.
json::value SampleBackend::scanRecord(const json::object& scan) const
{
    json::object record { { "id", scan.at("id") }, { "upc", scan.at("upc") },
        { "datetime_scanned", scan.at("datetime_scanned") } };
    if (const json::object* product = m_world.productByUpc(textOf(scan, "upc"))) {
        record["name"] = product->at("name");
        // Picture 1 exists only when the count is above zero; without this test the record would
        // point to an image that productRow never lists.
        if (idOf(*product, "images") > 0)
            record["image_url"] = jsonText(productImageUrl(idOf(*product), 1, true));
        // The product that matched, of the catalogue or a vendor's: its row opens the page
        // the scan opened (a vendor's product of no drug, the outside product's page).
        record["drug_id"] = product->at("drug");
        record["drug_product_id"] = product->at("id");
    }
    return record;
}

// Answers for a pair in either order, while ids and names in the answer keep the order of the
// call. An id without a drug gets an empty name instead of failing, so callers check the ids first
// if they want a refusal.
json::value SampleBackend::interaction(qint64 first, qint64 second) const
{
    const json::object* one = m_world.find("drugs", first);
    const json::object* other = m_world.find("drugs", second);
    json::object answer { { "drug_id_1", first }, { "drug_id_2", second },
        { "drug_name_1", one ? one->at("name") : json::value("") },
        { "drug_name_2", other ? other->at("name") : json::value("") } };
    for (const json::value& value : m_world.list("interactions")) {
        const json::array& pair = value.as_object().at("drugs").as_array();
        const qint64 a = pair.at(0).to_number<qint64>(), b = pair.at(1).to_number<qint64>();
        // The stored pair has no direction: an entry for drugs 3 and 8 answers both (3, 8) and (8,
        // 3). The first entry that fits ends the search.
        if ((a == first && b == second) || (a == second && b == first)) {
            answer["interaction_text"] = value.at("text");
            answer["severity"] = value.at("severity");
            return answer;
        }
    }
    // The sentence reads the names back from the answer, so they must already be set there.
    // Severity -1 then marks a pair with no entry.
    answer["interaction_text"]
        = jsonText(QStringLiteral("No interaction found between %1 and %2.")
                       .arg(textOf(answer, "drug_name_1"), textOf(answer, "drug_name_2")));
    answer["severity"] = -1;
    return answer;
}

void SampleBackend::installCatalogue()
{
    open("GET", QStringLiteral("/api/v1/mobile/diseases/"),
        [this](const Request& request, json::object*) {
            const QString term = request.queryText(QStringLiteral("search")).trimmed();
            json::array rows;
            // Rows are filtered before they go to pageOf, so paging works on the matches and not
            // on the whole disease list.
            for (const json::value& value : m_world.list("diseases"))
                if (matches(value.as_object(), term))
                    rows.push_back(
                        json::object { { "id", value.at("id") }, { "name", value.at("name") } });
            return pageOf(request, rows, 10);
        });
    open("GET", QStringLiteral("/api/v1/mobile/diseases/(\\d+)/"),
        [this](const Request& request, json::object*) {
            const json::object* disease = m_world.find("diseases", request.number(1));
            if (!disease)
                return Response::notFound();
            return Response::json(json::object { { "id", disease->at("id") },
                { "medgen_id", disease->at("medgen_id") }, { "name", disease->at("name") },
                { "description", disease->at("description") } });
        });
}

void SampleBackend::installDepartments()
{
    // Turns ids into id and name rows in the order given and silently drops an id that has no
    // disease. Handlers capture this helper by value because they run after this function has
    // returned.
    const auto diseaseList = [this](const auto& ids) {
        json::array rows;
        for (const qint64 id : ids)
            if (const json::object* disease = m_world.find("diseases", id))
                rows.push_back(json::object { { "id", id }, { "name", disease->at("name") } });
        return rows;
    };
    const auto activeIds = [](const json::object& department) {
        QList<qint64> ids;
        for (const json::value& id : department.at("active").as_array())
            ids.append(id.to_number<qint64>());
        return ids;
    };
    // Lists the diseases switched on for the department, in the stored order of its "active"
    // array. The "all" route below instead picks diseases by their own department field, active or
    // not.
    signedIn("GET", QStringLiteral("/api/v1/departments/(\\d+)/"),
        [this, diseaseList, activeIds](const Request& request, json::object&) {
            const json::object* department = m_world.find("departments", request.number(1));
            return department ? Response::json(diseaseList(activeIds(*department)))
                              : Response::notFound();
        });
    signedIn("GET", QStringLiteral("/api/v1/departments/(\\d+)/all/"),
        [this, diseaseList](const Request& request, json::object&) {
            if (!m_world.find("departments", request.number(1)))
                return Response::notFound();
            QList<qint64> ids;
            for (const json::value& disease : m_world.list("diseases"))
                if (idOf(disease.as_object(), "department") == request.number(1))
                    ids.append(idOf(disease.as_object()));
            return Response::json(diseaseList(ids));
        });
    // One handler body serves both methods. It captures its own copy of the method, as the loop
    // variable is gone by the time a request arrives.
    for (const QByteArray method : { QByteArray("PUT"), QByteArray("DELETE") }) {
        signedIn(method, QStringLiteral("/api/v1/departments/(\\d+)/disease/bulk/"),
            [this, method, activeIds](const Request& request, json::object& account) {
                json::object* department = m_world.find("departments", request.number(1));
                if (!department)
                    return Response::notFound();
                // The order of checks decides the status: an unknown department gives 404 even to
                // an account that is not staff, and a bad body is reported only to staff.
                if (!isStaff(account))
                    return Response::detail(
                        "You do not have permission to perform this action.", 403);
                const json::value body = request.json();
                // The pointer refers into body, which must live as long as the list is read. A
                // body that is no object and a missing key both end as null and share the refusal
                // below.
                const json::value* list
                    = body.is_object() ? body.as_object().if_contains("disease") : nullptr;
                if (!list || !list->is_array())
                    return Response::json(
                        json::object { { "disease", json::array { "This field is required." } } },
                        400);
                // Changes go to a copy that is stored only after the whole list has passed. With
                // active 1 and 2, a PUT of 3 and an unknown 99 answers 400 and leaves 1 and 2 in
                // place, although 3 was already accepted.
                QList<qint64> active = activeIds(*department);
                for (const json::value& id : list->as_array()) {
                    // Only JSON integers count as ids, so the string "3" is refused like an
                    // unknown disease.
                    const json::object* disease
                        = id.is_int64() ? m_world.find("diseases", id.as_int64()) : nullptr;
                    if (!disease || idOf(*disease, "department") != idOf(*department))
                        return Response::json(
                            json::object { { "disease",
                                json::array { "Not a disease of this department." } } },
                            400);
                    // PUT adds to the active set and does not replace it: sending 4 to a
                    // department with 1 and 2 gives 1, 2, 4. A repeated id is added once, and
                    // deleting an inactive one changes nothing.
                    if (method == "PUT" && !active.contains(idOf(*disease)))
                        active.append(idOf(*disease));
                    if (method == "DELETE")
                        active.removeAll(idOf(*disease));
                }
                json::array stored;
                for (const qint64 id : active)
                    stored.push_back(id);
                (*department)["active"] = std::move(stored);
                return Response::json(json::object { { "detail", "ok" } });
            });
    }
}

void SampleBackend::installDrugs()
{
    const QString drugs = QStringLiteral("/api/v1/mobile/drugs/");
    open("GET", drugs, [this](const Request& request, json::object*) {
        const QString term = request.queryText(QStringLiteral("search")).trimmed();
        json::array rows;
        for (const json::value& value : m_world.list("drugs")) {
            const json::object& drug = value.as_object();
            // A drug is found by its own name or by one of its brand names. Collecting the result
            // in a flag lists it once even if several names match.
            bool found = matches(drug, term);
            for (const json::value& brand : drug.at("brand_names").as_array())
                found = found || textOf(&brand).contains(term, Qt::CaseInsensitive);
            if (found)
                rows.push_back(json::object { { "id", drug.at("id") }, { "name", drug.at("name") },
                    { "brand_names", drug.at("brand_names") } });
        }
        return pageOf(request, rows, 10);
    });
    // The pattern takes digits only, so word paths under the same prefix, such as vendors/ or
    // products/, do not fit it.
    open("GET", drugs + QStringLiteral("(\\d+)/"), [this](const Request& request, json::object*) {
        const json::object* drug = m_world.find("drugs", request.number(1));
        if (!drug)
            return Response::notFound();
        json::object answer;
        // These fields go out under their stored names. Since at() throws on a missing key, each
        // drug record needs all of them, as well as those copied further down.
        for (const char* key : { "id", "name", "drug_class", "description", "indications_and_usage",
                 "contraindications", "adverse_reactions", "brand_names", "side_effects" })
            answer[key] = drug->at(key);
        json::array interactions;
        for (const json::value& value : m_world.list("interactions")) {
            const json::array& pair = value.at("drugs").as_array();
            const qint64 a = pair.at(0).to_number<qint64>(), b = pair.at(1).to_number<qint64>();
            // The drug may stand on either side of a stored pair. Only the texts are sent, without
            // the other drug's id or the severity.
            if (a == idOf(*drug) || b == idOf(*drug))
                interactions.push_back(value.at("text"));
        }
        answer["drug_interactions"] = std::move(interactions);
        // Sends the description a second time, wrapped in an array of one;
        // "drug_disease_interaction" below does the same with the contraindications.
        answer["pharmacology"] = json::array { drug->at("description") };
        for (const char* key :
            { "pregnancy", "lactation", "warning", "dosage", "general_dosage_value" })
            answer[key] = drug->at(key);
        answer["drug_disease_interaction"] = json::array { drug->at("contraindications") };
        return Response::json(answer);
    });
    open("GET", drugs + QStringLiteral("therapeuticareas/"),
        [this](const Request& request, json::object*) {
            const QString term = request.queryText(QStringLiteral("search")).trimmed();
            json::array rows;
            for (const json::value& area : m_world.list("therapeutic_areas"))
                if (matches(area.as_object(), term))
                    rows.push_back(area);
            return pageOf(request, rows, 15);
        });
    open("GET", drugs + QStringLiteral("vendors/"), [this](const Request&, json::object*) {
        json::array rows;
        for (const json::value& vendor : m_world.list("vendors"))
            rows.push_back(
                json::object { { "id", vendor.at("id") }, { "name", vendor.at("name") } });
        return Response::json(rows);
    });
    open("GET", drugs + QStringLiteral("products/"), [this](const Request& request, json::object*) {
        const QString term = request.queryText(QStringLiteral("search")).trimmed();
        json::array rows;
        // A name matches on any part, but a barcode only as a whole: a search for the first digits
        // of a code finds nothing unless the name contains them.
        for (const json::value& product : m_world.list("products"))
            if (matches(product.as_object(), term) || textOf(product.as_object(), "upc") == term)
                rows.push_back(productRow(product.as_object()));
        return pageOf(request, rows, 25);
    });
    open("GET", drugs + QStringLiteral("products/([^/]+)/"),
        [this](const Request& request, json::object*) {
            // The path segment is the product's barcode, not its id. Capture 0 is the whole match,
            // so the first group is at 1.
            const json::object* product = m_world.productByUpc(request.captures.at(1));
            const QString drug = request.queryText(QStringLiteral("drug_id"));
            // An optional drug_id must agree with the product's drug. A product of no drug yields
            // an empty optional, which equals no number, so any drug_id given for it leads to 404.
            if (!product
                || (!drug.isEmpty() && optionalIdOf(*product, "drug") != drug.toLongLong()))
                return Response::notFound();
            // Without vendor_id the answer shows the cheapest offer. A vendor that does not offer
            // the product still gets a normal answer, with a null price.
            const QString vendor = request.queryText(QStringLiteral("vendor_id"));
            return Response::json(vendorProduct(*product,
                vendor.isEmpty() ? std::nullopt : std::optional<qint64>(vendor.toLongLong())));
        });
    open("GET", drugs + QStringLiteral("(\\d+)/products/"),
        [this](const Request& request, json::object*) {
            if (!m_world.find("drugs", request.number(1)))
                return Response::notFound();
            const QString vendor = request.queryText(QStringLiteral("vendor_id"));
            json::array rows;
            for (const json::value& value : m_world.list("products")) {
                const json::object& product = value.as_object();
                if (optionalIdOf(product, "drug") != request.number(1))
                    continue;
                // Starts true when no vendor is asked for, which keeps products without any offers
                // in the list. With a vendor, at least one offer must be that vendor's.
                bool offered = vendor.isEmpty();
                for (const json::value& offer : product.at("offers").as_array())
                    offered = offered || idOf(offer.as_object(), "vendor") == vendor.toLongLong();
                if (offered)
                    rows.push_back(productRow(product));
            }
            return pageOf(request, rows, 25);
        });
    // A signed-in user's lookups go into the scan history.
    open("GET", drugs + QStringLiteral("byupc/([^/]+)/"),
        [this](const Request& request, json::object* account) {
            const QString upc = request.captures.at(1);
            // The scan is stored before the lookup and whatever its result, so unknown codes enter
            // the history too, and a repeated lookup adds another entry. The account is null for a
            // visitor who is not signed in, and then nothing is stored.
            if (account)
                m_world.list("scans").push_back(json::object { { "id", m_world.newId() },
                    { "account", idOf(*account) }, { "upc", jsonText(upc) },
                    { "datetime_scanned",
                        jsonText(QDateTime::currentDateTimeUtc().toString(Qt::ISODate)) } });
            return Response::json(barcodeAnswer(upc));
        });
    signedIn("GET", QStringLiteral("/api/v1/mobile/scanhistory/"),
        [this](const Request& request, json::object& account) {
            json::array rows;
            const json::array& scans = m_world.list("scans");
            // New scans are appended at the end, so walking backwards puts the newest first. The
            // list is shared by all accounts, hence the filter on the owner.
            for (auto scan = scans.rbegin(); scan != scans.rend(); ++scan)
                if (idOf(scan->as_object(), "account") == idOf(account))
                    rows.push_back(scanRecord(scan->as_object()));
            return pageOf(request, rows, 25);
        });

    open("POST", drugs + QStringLiteral("interactions/"),
        [this](const Request& request, json::object*) {
            const json::value body = request.json();
            const json::value* pairs
                = body.is_object() ? body.as_object().if_contains("drugPairs") : nullptr;
            if (!pairs || !pairs->is_array())
                return Response::json(
                    json::object { { "drugPairs", json::array { "This field is required." } } },
                    400);
            json::array answer;
            for (const json::value& pair : pairs->as_array()) {
                // The order of these tests matters: the array and its size are checked before the
                // elements are read, and their type before the lookup. One bad pair refuses the
                // whole request, while an empty list gives an empty array.
                if (!pair.is_array() || pair.as_array().size() != 2 || !pair.at(0).is_int64()
                    || !pair.at(1).is_int64() || !m_world.find("drugs", pair.at(0).as_int64())
                    || !m_world.find("drugs", pair.at(1).as_int64()))
                    return Response::json(
                        json::object { { "drugPairs",
                            json::array { "Each pair must name two drugs of the catalogue." } } },
                        400);
                answer.push_back(interaction(pair.at(0).as_int64(), pair.at(1).as_int64()));
            }
            return Response::json(answer);
        });
    signedIn("GET", drugs + QStringLiteral("(\\d+)/interaction/watchlist/(\\d+)/"),
        [this](const Request& request, json::object& account) {
            const qint64 drugId = request.number(1);
            if (!m_world.find("drugs", drugId))
                return Response::notFound();
            // The path names the watchlist but not its patient, so the patients are walked until
            // one owns that list. Only then is it known whose visibility to check.
            for (const json::value& value : m_world.list("patients")) {
                const qint64 patientId = idOf(value.as_object());
                const json::object* list = m_world.watchlist(patientId, request.number(2));
                if (!list)
                    continue;
                // Comes before any item is read, so an account that may not see the patient gets
                // the refusal and no drug names from the list.
                if (!visiblePatient(account, patientId))
                    return patientRefusal(patientId);
                const QString term = request.queryText(QStringLiteral("search")).trimmed();
                json::array answer;
                for (const json::value& item : list->at("items").as_array()) {
                    const json::object* product
                        = m_world.find("products", idOf(item.as_object(), "product"));
                    // Products of no drug have nothing to compare, and the drug itself is not
                    // checked against itself. Two products of the same other drug each produce an
                    // answer.
                    const auto other = product ? optionalIdOf(*product, "drug") : std::nullopt;
                    if (!other || *other == drugId)
                        continue;
                    const json::object& otherDrug = *m_world.find("drugs", *other);
                    // The search accepts the other drug's name or the product's own name, so a
                    // user can type whichever the watchlist shows. Pairs without a known
                    // interaction are included too, with severity -1.
                    if (matches(otherDrug, term) || matches(*product, term))
                        answer.push_back(interaction(drugId, *other));
                }
                return Response::json(answer);
            }
            // Reached only when no patient owns a watchlist with this number; a list that exists
            // but has no fitting items returns an empty array above.
            return Response::notFound();
        });
}

} // namespace zqv::sample
