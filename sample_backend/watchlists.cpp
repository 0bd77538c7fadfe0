// A patient's watchlists of products.
#include "sample_backend.h"

namespace zqv::sample {

namespace {

// Returns the stored array itself, so adding to it or erasing from it changes the world and can
// invalidate references to its elements.
json::array& watchlistsOf(json::object& patient)
{
    return patient.at("watchlists").as_array();
}

// Gives none for a body that is not an object, a missing or non-text name, and a name of spaces
// only, so callers need a single check before blankName().
std::optional<QString> nameIn(const Request& request)
{
    const json::value body = request.json();
    const QString name = body.is_object() ? textOf(body.as_object(), "name").trimmed() : QString();
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

Response blankName()
{
    return Response::json(
        json::object { { "name", json::array { "This field may not be blank." } } }, 400);
}

// Keeps only integer entries, in the order sent: [3, "4", 5] gives 3 and 5. A missing key or a
// value that is not an array gives an empty list, which reorder() takes as "change nothing".
QList<qint64> idsIn(const Request& request, const char* key)
{
    const json::value body = request.json();
    const json::value* list = body.is_object() ? body.as_object().if_contains(key) : nullptr;
    QList<qint64> ids;
    if (list && list->is_array())
        for (const json::value& id : list->as_array())
            if (id.is_int64())
                ids.append(id.as_int64());
    return ids;
}

/// Puts the records of `records` in the order of `ids`; records not named keep their place
/// after them.
void reorder(json::array& records, const QList<qint64>& ids)
{
    // With records 1, 2, 3 and ids 3, 1 the result is 3, 1, 2. Ids that match no record add
    // nothing.
    json::array sorted;
    for (const qint64 id : ids)
        for (const json::value& record : records)
            if (idOf(record.as_object()) == id)
                sorted.push_back(record);
    for (const json::value& record : records)
        if (!ids.contains(idOf(record.as_object())))
            sorted.push_back(record);
    // Replaces the elements, so references to single records taken before the call must not be
    // used after it.
    records = std::move(sorted);
}

} // namespace

// The order is not stored in the record: it is the list's place in the patient's array, counted
// from 1, which the caller has to supply.
json::value SampleBackend::watchlistJson(const json::object& watchlist, qint64 order) const
{
    return json::object { { "id", watchlist.at("id") }, { "name", watchlist.at("name") },
        { "display_order", order } };
}

// An item holds only its own id and a product id; barcode, drug and name are read from the product
// at each call. The product must therefore exist in the world.
json::value SampleBackend::watchlistItemJson(const json::object& item, qint64 order) const
{
    const json::object& product = *m_world.find("products", idOf(item, "product"));
    return json::object { { "id", item.at("id") }, { "display_order", order },
        { "upc", product.at("upc") }, { "drug_id", product.at("drug") },
        { "name", product.at("name") } };
}

// Builds the routes in layers: `route` finds the patient, `listRoute` the watchlist and
// `productRoute` the product, each adding a capture to the path. In
// ".../patients/12/drugwathlist/34/items/5/" number 1 is the patient 12, number 2 the list 34 and
// number 3 the item 5. The handlers run long after this method has returned, so the helpers
// capture one another by value.
void SampleBackend::installWatchlists()
{
    using PatientAnswer = std::function<Response(const Request&, json::object& patient)>;
    const auto route = [this](const QByteArray& method, const QString& tail, PatientAnswer answer) {
        signedIn(method, QStringLiteral("/api/v1/mobile/patients/(\\d+)/drugwathlist/") + tail,
            [this, answer](const Request& request, json::object& account) {
                // Checked on each request, so the handlers below receive only a patient that the
                // caller may see.
                json::object* patient = visiblePatient(account, request.number(1));
                return patient ? answer(request, *patient) : patientRefusal(request.number(1));
            });
    };
    using ListAnswer
        = std::function<Response(const Request&, json::object& patient, json::object& list)>;
    const auto listRoute
        = [route](const QByteArray& method, const QString& tail, ListAnswer answer) {
              route(method, QStringLiteral("(\\d+)/") + tail,
                  [answer](const Request& request, json::object& patient) {
                      // Looks only through the lists of the patient in the path; a list of another
                      // patient is answered as not found. The handler gets a reference into the
                      // array, not a copy.
                      for (json::value& list : watchlistsOf(patient))
                          if (idOf(list.as_object()) == request.number(2))
                              return answer(request, patient, list.as_object());
                      return Response::notFound();
                  });
          };

    route("GET", QString(), [this](const Request& request, json::object& patient) {
        const QString term = request.queryText(QStringLiteral("search")).trimmed();
        json::array rows;
        qint64 order = 0;
        for (const json::value& list : watchlistsOf(patient)) {
            // Counted before the filter, so a match keeps its real place: searching "b" in lists
            // A, B, C gives B with display_order 2. An empty search matches every name.
            ++order;
            if (textOf(list.as_object(), "name").contains(term, Qt::CaseInsensitive))
                rows.push_back(watchlistJson(list.as_object(), order));
        }
        return pageOf(request, rows, 25);
    });
    route("POST", QString(), [this](const Request& request, json::object& patient) {
        const std::optional<QString> name = nameIn(request);
        if (!name)
            return blankName();
        const qint64 id = m_world.newId();
        json::object list { { "id", id }, { "name", jsonText(*name) },
            { "items", json::array {} } };
        // Stores a copy; the local `list` remains for the answer. The size after the push is the
        // new list's place, so a third list is answered with display_order 3.
        watchlistsOf(patient).push_back(list);
        return Response::json(watchlistJson(list, qint64(watchlistsOf(patient).size())), 201);
    });
    // Takes two independent parts, new names under "watchlists" and an order under
    // "display_order"; either may be absent. Entries with an unknown id or a blank name are passed
    // over, and the answer is still "ok".
    route("PUT", QString(), [](const Request& request, json::object& patient) {
        json::array& lists = watchlistsOf(patient);
        const json::value body = request.json();
        if (const json::value* given
            = body.is_object() ? body.as_object().if_contains("watchlists") : nullptr;
            given && given->is_array())
            for (const json::value& entry : given->as_array())
                for (json::value& list : lists)
                    if (entry.is_object() && entry.as_object().contains("id")
                        && idOf(list.as_object()) == idOf(entry.as_object())
                        && !textOf(entry.as_object(), "name").trimmed().isEmpty())
                        list.as_object()["name"] = entry.at("name");
        // `lists` is the array itself and not an element, so it stays usable across the rename and
        // this replacement, which carries the new names along.
        reorder(lists, idsIn(request, "display_order"));
        return Response::json(json::object { { "detail", "ok" } });
    });
    listRoute("GET", QString(), [this](const Request&, json::object& patient, json::object& list) {
        // The route passes the list but not its place, so the place is looked up again for
        // display_order.
        return Response::json(watchlistJson(list, positionOf(watchlistsOf(patient), idOf(list))));
    });
    listRoute("PUT", QString(),
        [this](const Request& request, json::object& patient, json::object& list) {
            const std::optional<QString> name = nameIn(request);
            if (!name)
                return blankName();
            list["name"] = jsonText(*name);
            return Response::json(
                watchlistJson(list, positionOf(watchlistsOf(patient), idOf(list))));
        });
    listRoute("DELETE", QString(), [](const Request&, json::object& patient, json::object& list) {
        json::array& lists = watchlistsOf(patient);
        // Taken before the erase because `list` refers to an element of this very array.
        const qint64 id = idOf(list);
        // The search finds an entry, since listRoute took `list` from the same array for this
        // request; erase() needs that, as it may not be given end().
        lists.erase(std::find_if(lists.begin(), lists.end(),
            [id](const json::value& entry) { return idOf(entry.as_object()) == id; }));
        return Response { 204, {}, {} };
    });
    listRoute("GET", QStringLiteral("items/"),
        [this](const Request& request, json::object&, json::object& list) {
            const QString term = request.queryText(QStringLiteral("search")).trimmed();
            json::array rows;
            qint64 order = 0;
            for (const json::value& item : list.at("items").as_array()) {
                ++order;
                // The row is built before the filter because the name to search is the product's,
                // which the item itself does not hold.
                json::value row = watchlistItemJson(item.as_object(), order);
                if (textOf(row.as_object(), "name").contains(term, Qt::CaseInsensitive))
                    rows.push_back(std::move(row));
            }
            return pageOf(request, rows, 25);
        });
    listRoute("PUT", QStringLiteral("items/"),
        [this](const Request& request, json::object&, json::object& list) {
            const json::value body = request.json();
            // The product is named by barcode here, while the DELETE route below names an item by
            // its own id.
            const json::object* product = m_world.productByUpc(
                body.is_object() ? textOf(body.as_object(), "upc") : QString());
            if (!product)
                return Response::json(
                    json::object { { "upc", json::array { "No product has this barcode." } } },
                    400);
            json::array& items = list.at("items").as_array();
            // A product is added at most once by this route: sending the same barcode again
            // changes nothing and is still answered "ok".
            const bool held = std::any_of(items.begin(), items.end(), [&](const json::value& item) {
                return idOf(item.as_object(), "product") == idOf(*product);
            });
            if (!held)
                items.push_back(
                    json::object { { "id", m_world.newId() }, { "product", idOf(*product) } });
            return Response::json(json::object { { "detail", "ok" } });
        });
    listRoute("DELETE", QStringLiteral("items/(\\d+)/"),
        [](const Request& request, json::object&, json::object& list) {
            json::array& items = list.at("items").as_array();
            const auto item
                = std::find_if(items.begin(), items.end(), [&](const json::value& entry) {
                      return idOf(entry.as_object()) == request.number(3);
                  });
            // The item id comes straight from the path and may match nothing in this list, so the
            // end has to be ruled out before erasing.
            if (item == items.end())
                return Response::notFound();
            items.erase(item);
            return Response { 204, {}, {} };
        });
    listRoute("PUT", QStringLiteral("order"),
        [](const Request& request, json::object&, json::object& list) {
            // The ids are those of the items, not of their products; items left out follow the
            // named ones.
            reorder(list.at("items").as_array(), idsIn(request, "display_order"));
            return Response::json(json::object { { "detail", "ok" } });
        });

    // The barcode is captured as text, so leading zeros survive. The word "product" stands where
    // listRoute wants digits, which keeps the two kinds of path apart.
    const auto productRoute
        = [this, route](const QByteArray& method,
              std::function<Response(const Request&, json::object&, const json::object&)> answer) {
              route(method, QStringLiteral("product/([^/]+)/"),
                  [this, answer](const Request& request, json::object& patient) {
                      const json::object* product = m_world.productByUpc(request.captures.at(2));
                      return product ? answer(request, patient, *product) : Response::notFound();
                  });
          };
    const auto holds = [](const json::object& list, qint64 productId) {
        const json::array& items = list.at("items").as_array();
        return std::any_of(items.begin(), items.end(), [productId](const json::value& item) {
            return idOf(item.as_object(), "product") == productId;
        });
    };
    productRoute(
        "GET", [holds](const Request&, json::object& patient, const json::object& product) {
            // Answers a bare array of list ids, empty when no list holds the product, rather than
            // a page of rows.
            json::array ids;
            for (const json::value& list : watchlistsOf(patient))
                if (holds(list.as_object(), idOf(product)))
                    ids.push_back(list.at("id"));
            return Response::json(ids);
        });
    productRoute("PUT",
        [this, holds](const Request& request, json::object& patient, const json::object& product) {
            // The ids are the complete wanted state, not additions. With the product in lists 1
            // and 2, sending [2, 3] removes it from 1, leaves 2 as it is and adds it to 3. An
            // empty or missing array therefore takes it out of all the patient's lists.
            const QList<qint64> wanted = idsIn(request, "watchlist_ids");
            // Walks the patient's own lists rather than the ids sent, so an id of someone else's
            // list has no effect.
            for (json::value& value : watchlistsOf(patient)) {
                json::object& list = value.as_object();
                json::array& items = list.at("items").as_array();
                // The holds() test prevents a second entry and lets an existing item keep its id
                // and place.
                if (wanted.contains(idOf(list)) && !holds(list, idOf(product)))
                    items.push_back(
                        json::object { { "id", m_world.newId() }, { "product", idOf(product) } });
                if (!wanted.contains(idOf(list)))
                    items.erase(std::remove_if(items.begin(), items.end(),
                                    [&](const json::value& item) {
                                        return idOf(item.as_object(), "product") == idOf(product);
                                    }),
                        items.end());
            }
            return Response::json(json::object { { "detail", "ok" } });
        });
}

} // namespace zqv::sample
