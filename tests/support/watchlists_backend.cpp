/*
 * Answers the watchlist requests of the fixture server from entries held in memory. install()
 * registers the rules for the patients added so far, and their requests go to answer(), which
 * splits the path and picks the list, product or single-watchlist endpoint. Those find a watchlist
 * through its id and patient together, so another patient's watchlist counts as unknown. Items
 * keep their order by their place in the list, with displayOrder renewed after a change;
 * watchlists are kept by id, so their order lives in displayOrder alone.
 */
#include "support/watchlists_backend.h"

#include "support/backend_answers.h"

#include <QSet>
#include <algorithm>
#include <array>

namespace zqv::test {

namespace json = boost::json;

namespace {

// addPatient() makes at most 1 + 2 = 3 sample watchlists, so this array must hold at least three
// names.
constexpr std::array<const char*, 3> sampleNames { "Daily medicines", "Heart", "Travel kit" };

// An empty or blank search matches every text, because each string contains the empty one; a
// request without a search thus gets the full list.
bool matches(const QString& search, const QStringList& texts)
{
    const QString term = search.trimmed();
    return std::any_of(texts.begin(), texts.end(),
        [&](const QString& text) { return text.contains(term, Qt::CaseInsensitive); });
}

// Hands out a copy, so a change to the result does not reach the list.
std::optional<WatchlistItem> heldItem(const QList<WatchlistItem>& items, const QString& upc)
{
    const auto found = std::find_if(
        items.cbegin(), items.cend(), [&](const WatchlistItem& i) { return i.upc == upc; });
    return found != items.cend() ? std::optional(*found) : std::nullopt;
}

FixtureResponse blankName()
{
    return badRequest("name", "This field may not be blank.");
}

} // namespace

WatchlistsBackend::WatchlistsBackend(
    FixtureServer& server, SampleData data, const AuthBackend* auth)
    : m_server(server)
    , m_data(data)
    , m_auth(auth)
{
    // vendorProduct() goes from id to product only; this index gives the way back from a UPC,
    // which productItem() needs.
    for (qint64 id = 1; id <= productCount; ++id)
        m_products.insert(m_data.vendorProduct(id).product.upc, id);
}

// Ids come from running counters, so the order of these calls decides which ids the sample
// watchlists get. Patient 101 gets 1 + 101 % 3 = 3 of them, patient 102 only one.
void WatchlistsBackend::addPatient(qint64 patientId, bool withSamples)
{
    m_patients.append(patientId);
    if (!withSamples)
        return;
    // The first watchlist starts with the products whose photos and note the patient has.
    for (qint64 k = 0, count = 1 + patientId % 3; k < count; ++k) {
        Entry& added
            = m_entries[create(patientId, QString::fromUtf8(sampleNames[std::size_t(k)])).id];
        // For patient 101 the first watchlist starts with products 1, 2 and 3. The second (k = 1)
        // starts with (707 + 11 + j) % 40 + 1, which is 39, 40 and 1.
        for (qint64 j = 0; j < 4; ++j) {
            // The last of each list is a product no catalogue drug has.
            const qint64 product = k == 0 && j < 3 ? j + 1
                : j == 3 ? SampleData::catalogueDrugCount * SampleData::productsPerDrug + 1
                    + (patientId + k) % SampleData::vendorOnlyProductCount
                         : (patientId * 7 + k * 11 + j) % 40 + 1;
            // The dereference relies on the chosen number lying within 1 to productCount, since
            // only those products are in the index.
            const WatchlistItem item = *productItem(m_data.vendorProduct(product).product.upc);
            if (!heldItem(added.items, item.upc))
                append(added, item);
        }
    }
}

// Call it after the last addPatient(): a patient added later has no rule. The handlers keep
// `this`, so the object must outlive the requests the server passes to them.
void WatchlistsBackend::install()
{
    // The patient id stands inside the path, so each patient has a rule of its own; it is
    // longer than the patient endpoints' rule and so wins over it.
    for (const qint64 patientId : m_patients) {
        for (const char* method : { "GET", "POST", "PUT", "DELETE" })
            m_server.on(method,
                QStringLiteral("/api/v1/mobile/patients/%1/drugwathlist/*").arg(patientId),
                guardedBy(m_auth, [this](const RecordedRequest& r) { return answer(r); }));
    }
}

QList<Watchlist> WatchlistsBackend::watchlists(qint64 patientId) const
{
    QList<Watchlist> lists;
    for (const Entry& e : m_entries) {
        if (e.patientId == patientId)
            lists.append(e.watchlist);
    }
    // The map yields ascending ids, and the stable sort keeps that order where two display orders
    // are equal.
    std::stable_sort(lists.begin(), lists.end(),
        [](const Watchlist& a, const Watchlist& b) { return a.displayOrder < b.displayOrder; });
    return lists;
}

std::optional<qint64> WatchlistsBackend::ownerOf(qint64 watchlistId) const
{
    const auto found = m_entries.constFind(watchlistId);
    return found != m_entries.cend() ? std::optional(found->patientId) : std::nullopt;
}

// An unknown watchlist gives an empty list, the same as one without products.
QList<WatchlistItem> WatchlistsBackend::items(qint64 watchlistId) const
{
    return m_entries.value(watchlistId).items;
}

std::optional<WatchlistItem> WatchlistsBackend::productItem(const QString& upc) const
{
    const auto found = m_products.constFind(upc);
    if (found == m_products.cend())
        return std::nullopt;
    const DrugVendorProduct product = m_data.vendorProduct(*found);
    return WatchlistItem { 0, 0, product.product.upc, product.product.drugId, product.name };
}

// The pointer leads into m_entries, so changes through it are kept; it must not be used after that
// entry is removed.
WatchlistsBackend::Entry* WatchlistsBackend::entry(qint64 patientId, qint64 watchlistId)
{
    const auto found = m_entries.find(watchlistId);
    return found != m_entries.end() && found->patientId == patientId ? &*found : nullptr;
}

// Ids only count up and are not used again after a deletion. The position follows the patient's
// own watchlists: with two present the new one gets 3. The result refers to the stored watchlist.
Watchlist& WatchlistsBackend::create(qint64 patientId, const QString& name)
{
    const qint64 id = m_nextWatchlistId++;
    const qint64 last = watchlists(patientId).size();
    Entry& added = m_entries[id];
    added = { patientId, { id, name, last + 1 }, {} };
    return added.watchlist;
}

// Replaces the id and position 0 that productItem() leaves. One counter serves all watchlists, so
// an item id occurs once in the whole back end.
void WatchlistsBackend::append(Entry& entry, const WatchlistItem& product)
{
    WatchlistItem item = product;
    item.id = m_nextItemId++;
    item.displayOrder = entry.items.size() + 1;
    entry.items.append(item);
}

// Closes the gap a deleted watchlist leaves: positions 1 and 3 become 1 and 2. The loop runs over
// a sorted copy, so writing positions does not disturb it.
void WatchlistsBackend::renumber(qint64 patientId)
{
    const QList<Watchlist> ordered = watchlists(patientId);
    for (qsizetype i = 0; i < ordered.size(); ++i)
        m_entries[ordered.at(i).id].watchlist.displayOrder = i + 1;
}

FixtureResponse WatchlistsBackend::answer(const RecordedRequest& request)
{
    // api, v1, mobile, patients, id, drugwathlist, ...
    const QStringList segments = pathSegments(request.path);
    // An id that cannot be read becomes 0, which no watchlist has because ids start at 1.
    const qint64 patientId = idOf(segments.value(4)).value_or(0);
    const QStringList rest = segments.mid(6);
    // The trailing slash leaves one empty segment, so this is the address of the list itself.
    if (rest == QStringList { QString() })
        return listEndpoint(request, patientId);
    // Comes before the watchlist lookup, which would read "product" as an id and answer "not
    // found".
    if (rest.size() == 3 && rest.first() == u"product" && !rest.at(1).isEmpty()
        && rest.last().isEmpty())
        return productEndpoint(request, patientId, decodedSegment(rest.at(1)));
    // At least two segments are needed, the id and what follows its slash. For "7/items/" the
    // endpoint receives "items" and an empty segment.
    Entry* found = rest.size() >= 2 ? entry(patientId, idOf(rest.first()).value_or(0)) : nullptr;
    return found ? watchlistEndpoint(request, *found, rest.mid(1)) : notFound();
}

FixtureResponse WatchlistsBackend::listEndpoint(const RecordedRequest& request, qint64 patientId)
{
    const json::value body = request.json();
    if (request.method == "GET") {
        const QString search = queryValue(request, QStringLiteral("search"));
        QList<Watchlist> lists = watchlists(patientId);
        // Filtering comes before paging, so the pages are cut from the matches alone.
        lists.removeIf([&](const Watchlist& w) { return !matches(search, { w.name }); });
        return pageOf(request, lists);
    }
    if (request.method == "POST") {
        const auto name = textIn(body, "name");
        // Only the check trims the name; it is stored as sent, with any outer blanks.
        if (!name || name->trimmed().isEmpty())
            return blankName();
        // A body without a patient is refused too, as an empty optional never equals a number.
        if (idIn(body, "patient") != patientId)
            return badRequest("patient", "The patient must be the one of the address.");
        return jsonOf(create(patientId, *name), 201);
    }
    if (request.method == "PUT")
        return reorder(request, patientId);
    return notFound();
}

// Orders and renames in one request. All checks come before the first write, so a refused request
// changes nothing. With watchlists 1, 2, 3 and the order 3, 1 the result is 3, 1, 2.
FixtureResponse WatchlistsBackend::reorder(const RecordedRequest& request, qint64 patientId)
{
    const json::value body = request.json();
    const auto order = idsIn(body, "display_order");
    const json::value* sent
        = body.is_object() ? body.as_object().if_contains("watchlists") : nullptr;
    if (!order || !sent || !sent->is_array())
        return badRequest("display_order", "A list of watchlist ids is required.");
    // A repeated id makes the set smaller than the list: 1, 1 gives sizes 1 and 2.
    if (QSet<qint64>(order->begin(), order->end()).size() != order->size()
        || std::any_of(
            order->begin(), order->end(), [&](qint64 id) { return !entry(patientId, id); }))
        return badRequest("display_order", "Each id must be a watchlist of the patient.");
    // Collected first, because a later element may still be refused. The pointers stay good since
    // no entry is added or removed meanwhile.
    QList<QPair<Entry*, QString>> renames;
    for (const json::value& w : sent->as_array()) {
        const auto name = textIn(w, "name");
        Entry* renamed = entry(patientId, idIn(w, "id").value_or(0));
        if (!renamed || !name || name->trimmed().isEmpty())
            return badRequest("watchlists", "Each watchlist needs its id and a name.");
        renames.append({ renamed, *name });
    }
    for (const auto& [renamed, name] : renames)
        renamed->watchlist.name = name;
    // The listed ones first, in the order given; the others keep their order behind them.
    const QList<Watchlist> before = watchlists(patientId);
    qint64 position = 0;
    for (const qint64 id : *order)
        m_entries[id].watchlist.displayOrder = ++position;
    // Reads the old order from `before`, taken ahead of the new positions; the count goes on from
    // the listed ones.
    for (const Watchlist& w : before) {
        if (!order->contains(w.id))
            m_entries[w.id].watchlist.displayOrder = ++position;
    }
    return jsonOf(watchlists(patientId));
}

// `rest` is the path behind the watchlist id. A path or method that no branch takes ends in "not
// found".
FixtureResponse WatchlistsBackend::watchlistEndpoint(
    const RecordedRequest& request, Entry& entry, const QStringList& rest)
{
    const QByteArray& method = request.method;
    const json::value body = request.json();
    if (rest == QStringList { QString() }) {
        if (method == "GET")
            return jsonOf(entry.watchlist);
        if (method == "PUT") {
            const auto name = textIn(body, "name");
            if (!name || name->trimmed().isEmpty())
                return blankName();
            entry.watchlist.name = *name;
            return jsonOf(entry.watchlist);
        }
        if (method == "DELETE") {
            // Copied out first: `entry` refers into the map and is gone after remove().
            const qint64 patientId = entry.patientId;
            m_entries.remove(entry.watchlist.id);
            renumber(patientId);
            return FixtureResponse::empty(204);
        }
    }
    if (rest == QStringList { QStringLiteral("items"), QString() }) {
        if (method == "GET") {
            const QString search = queryValue(request, QStringLiteral("search"));
            // A copy, so the search filter leaves the stored items alone.
            QList<WatchlistItem> shown = entry.items;
            shown.removeIf([&](const WatchlistItem& i) {
                return !matches(search, { i.name, i.upc });
            });
            return pageOf(request, shown);
        }
        if (method == "PUT") {
            const auto product = productItem(textIn(body, "upc").value_or(QString()));
            if (!product)
                return badRequest("upc", "No product has this UPC.");
            // Adding a product twice is no error: the item already held is returned, without
            // status 201, and no second one is made.
            if (const auto held = heldItem(entry.items, product->upc))
                return jsonOf(*held);
            append(entry, *product);
            return jsonOf(entry.items.last(), 201);
        }
    }
    if (method == "DELETE" && rest.size() == 3 && rest.first() == u"items"
        && rest.last().isEmpty()) {
        const qint64 itemId = idOf(rest.at(1)).value_or(0);
        // removeIf() returns how many items went; 0 means that this watchlist has no such item.
        if (entry.items.removeIf([&](const WatchlistItem& i) { return i.id == itemId; }) == 0)
            return notFound();
        renumber(entry);
        return FixtureResponse::empty(204);
    }
    // This address has no trailing slash, unlike the others here, so there is no empty last
    // segment.
    if (method == "PUT" && rest == QStringList { QStringLiteral("order") }) {
        const auto order = idsIn(body, "display_order");
        const auto holds = [&](qint64 id) {
            return std::any_of(entry.items.cbegin(), entry.items.cend(),
                [&](const WatchlistItem& i) { return i.id == id; });
        };
        // The ids may be a part of the items or none at all, but each must be in this watchlist
        // and occur once.
        if (!order || QSet<qint64>(order->begin(), order->end()).size() != order->size()
            || !std::all_of(order->begin(), order->end(), holds))
            return badRequest("display_order", "A list of the watchlist's item ids is required.");
        // The listed ones first, in the order given; the others keep their order behind them.
        std::stable_sort(entry.items.begin(), entry.items.end(),
            [&](const WatchlistItem& a, const WatchlistItem& b) {
                // Unlisted items share the rank behind the last listed one, and the stable sort
                // keeps them in order. For items 2, 3, 5, 7 and the order 5, 2 the ranks are 1, 2,
                // 0, 2, which gives 5, 2, 3, 7.
                const auto rank = [&](qint64 id) {
                    const qsizetype at = order->indexOf(id);
                    return at < 0 ? order->size() : at;
                };
                return rank(a.id) < rank(b.id);
            });
        renumber(entry);
        return jsonOf(entry.items);
    }
    return notFound();
}

// PUT takes the full set of watchlists that shall hold the product, not a change to it: if 1 and 2
// hold it and only 2 is sent, it leaves 1 and keeps its item in 2.
FixtureResponse WatchlistsBackend::productEndpoint(
    const RecordedRequest& request, qint64 patientId, const QString& upc)
{
    // A function rather than a value, because PUT must look again after its changes.
    const auto holding = [&] {
        QList<qint64> ids;
        for (const Watchlist& w : watchlists(patientId)) {
            if (heldItem(m_entries[w.id].items, upc))
                ids.append(w.id);
        }
        return ids;
    };
    if (request.method == "GET")
        return jsonOf(holding());
    if (request.method != "PUT")
        return notFound();

    const auto wanted = idsIn(request.json(), "watchlist_ids");
    if (!wanted || std::any_of(wanted->begin(), wanted->end(), [&](qint64 id) {
            return !entry(patientId, id);
        }))
        return badRequest("watchlist_ids", "Each id must be a watchlist of the patient.");
    const auto product = productItem(upc);
    // An unknown UPC passes only with an empty set, where nothing is added; the dereference of
    // `product` below depends on this.
    if (!product && !wanted->isEmpty())
        return badRequest("upc", "No product has this UPC.");
    for (const Watchlist& w : watchlists(patientId)) {
        Entry& e = m_entries[w.id];
        const bool held = heldItem(e.items, upc).has_value();
        if (wanted->contains(w.id) && !held) {
            append(e, *product);
        } else if (!wanted->contains(w.id) && held) {
            // Taking out a middle item leaves a gap in the positions, hence the renumbering;
            // append() needs none.
            e.items.removeIf([&](const WatchlistItem& i) { return i.upc == upc; });
            renumber(e);
        }
    }
    return jsonOf(holding());
}

void WatchlistsBackend::renumber(Entry& entry)
{
    for (qsizetype i = 0; i < entry.items.size(); ++i)
        entry.items[i].displayOrder = i + 1;
}

} // namespace zqv::test
