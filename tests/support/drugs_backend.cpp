/*
 * Serves the drug, product, vendor, barcode, scan history and picture routes of the fixture back
 * end from generated sample data. The public query methods compute the rows, and the route
 * handlers read the query, call those methods and wrap the result as JSON, so a test can compare
 * an answer with the method behind it. Two things change after construction: the scans recorded by
 * barcode lookups, which the scan history then lists first, and the cache of drawn pictures. With
 * an AuthBackend the scan history requires a signed-in account, and lookups are recorded for the
 * account whose token they carry.
 */
#include "support/drugs_backend.h"

#include "support/auth_backend.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <array>
#include <boost/json.hpp>

namespace zqv::test {

namespace json = boost::json;

namespace {

FixtureResponse notFound()
{
    return FixtureResponse::json(R"({"detail":"Not found."})", 404);
}

// Builds a validation error keyed by the parameter, such as {"vendor_id": ["Enter a whole
// number."]}.
FixtureResponse invalidNumber(const char* key)
{
    json::object body;
    body[key] = json::array { "Enter a whole number." };
    return FixtureResponse::json(QByteArray::fromStdString(json::serialize(body)), 400);
}

/// The decoded query of a request; a "+" stands for a blank.
QUrlQuery queryOf(const RecordedRequest& request)
{
    QByteArray raw = request.rawQuery;
    // QUrlQuery leaves a "+" as it is, so it is replaced while the query is still encoded. A real
    // plus sign arrives as %2B and is not touched.
    raw.replace('+', "%20");
    return QUrlQuery(QString::fromLatin1(raw));
}

/// A whole-number query value: none when the key is missing, false in `ok` when it is there
/// but no number.
std::optional<qint64> numberIn(const QUrlQuery& query, const QString& key, bool& ok)
{
    // A missing key leaves ok alone, and a bad value can only lower it. Several reads can
    // therefore share one flag, which the caller sets to true first. A key with an empty value
    // counts as a bad number.
    if (!query.hasQueryItem(key))
        return std::nullopt;
    bool parsed = false;
    const qint64 value = query.queryItemValue(key, QUrl::FullyDecoded).toLongLong(&parsed);
    ok = ok && parsed;
    return value;
}

QString textIn(const QUrlQuery& query, const QString& key)
{
    return query.queryItemValue(key, QUrl::FullyDecoded);
}

// An empty search is contained in every text, so it selects everything.
bool holds(const QString& text, const QString& search)
{
    return text.contains(search, Qt::CaseInsensitive);
}

/// The last path segment before the closing slash, decoded: the code in ".../<code>/".
QString codeIn(const QString& path, const QString& prefix)
{
    if (!path.startsWith(prefix) || !path.endsWith(u'/'))
        return {};
    const QString segment = path.mid(prefix.size()).chopped(1);
    // The test for an inner slash comes before decoding, so a slash written as %2F stays part of
    // the code, while a deeper path gives an empty code.
    return segment.contains(u'/') ? QString() : QUrl::fromPercentEncoding(segment.toUtf8());
}

template <class T> FixtureResponse jsonOf(const T& value)
{
    return FixtureResponse::json(toJsonText(value));
}

/// A page as the back end writes it: the total, links to the neighbouring pages, the rows.
template <class T>
FixtureResponse pageAnswer(const RecordedRequest& request, const FixtureServer& server,
    const QList<T>& rows, qint64 defaultPageSize)
{
    const QUrlQuery query = queryOf(request);
    bool ok = true;
    const qint64 page = numberIn(query, QStringLiteral("page"), ok).value_or(1);
    const qint64 pageSize
        = numberIn(query, QStringLiteral("page_size"), ok).value_or(defaultPageSize);
    // A page or page_size that is no number gets the same 404 as a page that does not exist.
    const auto answer = ok ? DrugsBackend::page(rows, page, pageSize) : std::nullopt;
    if (!answer)
        return FixtureResponse::json(R"({"detail":"Invalid page."})", 404);
    const auto link = [&](qint64 number) -> json::value {
        // Starts from the raw query so that the other parameters keep the client's spelling. The
        // old page is taken out first, or the link would carry two: "page=2&search=a" becomes
        // "search=a&page=3".
        QUrlQuery linked(QString::fromLatin1(request.rawQuery));
        linked.removeAllQueryItems(QStringLiteral("page"));
        linked.addQueryItem(QStringLiteral("page"), QString::number(number));
        return toJsonString(server.baseUrl() + request.path + u'?' + linked.toString());
    };
    // A size of 0 or less counts as one page holding all rows, and qMax keeps it at 1 or more for
    // an empty list. With 30 rows and size 25, page 1 has a next page because 25 < 30, and page 2
    // has none because 50 is not.
    const qint64 size = pageSize > 0 ? pageSize : qMax<qint64>(rows.size(), 1);
    json::object body;
    body["count"] = answer->count;
    body["next"] = page * size < rows.size() ? link(page + 1) : json::value(nullptr);
    body["previous"] = page > 1 ? link(page - 1) : json::value(nullptr);
    body["results"] = toJson(answer->results);
    return FixtureResponse::json(QByteArray::fromStdString(json::serialize(body)));
}

/// A product picture without text (the back end has no fonts): a carton, a blister card or a
/// bottle in the product's colour, by the picture's number.
QByteArray renderPicture(qint64 productId, int number, int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    // The hue depends on the product alone, so all its pictures share one colour. Product 1 gets
    // hue 47, and product 8 gets 376 % 360 = 16.
    const QColor tint = QColor::fromHsv(int(productId * 47 % 360), 150, 200);
    image.fill(QColor(0xF4, 0xF6, 0xF8));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The shapes below are laid out on a square of 100 by 100 units. A picture of 480 pixels is
    // drawn at a factor of 4.8, a thumbnail of 120 at 1.2, so both show the same drawing.
    p.scale(size / 100.0, size / 100.0);
    p.setPen(Qt::NoPen);
    switch (number) {
    case 1: // carton with a band and a cross
        p.setBrush(QColor(0xD8, 0xDC, 0xE2));
        // The grey shape is one unit larger on each side than the white one over it and shows as a
        // thin edge.
        p.drawRoundedRect(QRectF(17, 21, 66, 58), 4, 4);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(18, 22, 64, 56), 3, 3);
        p.setBrush(tint);
        p.drawRect(QRectF(18, 38, 64, 22));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(47, 42, 6, 14));
        p.drawRect(QRectF(43, 46, 14, 6));
        break;
    case 2: // blister card
        p.setBrush(QColor(0xD8, 0xDC, 0xE2));
        p.drawRoundedRect(QRectF(20, 16, 60, 68), 4, 4);
        p.setBrush(tint);
        // Four rows of two pockets; the last row ends at 77, inside the card's lower edge at 84.
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 2; ++column)
                p.drawEllipse(QRectF(30 + column * 24, 22 + row * 15, 16, 10));
        break;
    default: { // bottle
        QPainterPath bottle;
        bottle.addRoundedRect(QRectF(30, 30, 40, 56), 6, 6);
        p.setBrush(tint.darker(130));
        p.drawRoundedRect(QRectF(36, 16, 28, 14), 2, 2);
        p.setBrush(tint);
        p.drawPath(bottle);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(30, 46, 40, 22));
        break;
    }
    }
    // Drawing has to be finished before the image is encoded.
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// The sample history starts at this moment and goes back a few hours per scan.
const QDateTime historyStart(QDate(2025, 6, 30), QTime(18, 45), Qt::UTC);

// Accounts differ in the length of their history: account 1 has 29 scans, which is more than one
// default page of 25, and account 0 has 20.
qint64 sampleScanCount(qint64 accountId)
{
    return 20 + 9 * accountId;
}

} // namespace

// The picture addresses in the sample data are formed from the server's base URL at this moment.
// They lead back to this server, where pictureEndpoint answers them.
DrugsBackend::DrugsBackend(FixtureServer& server, quint64 seed, const AuthBackend* auth)
    : m_server(server)
    , m_data(seed, server.baseUrl() + QStringLiteral("/media"))
    , m_auth(auth)
{
}

void DrugsBackend::install()
{
    const QString drugs = QStringLiteral("/api/v1/mobile/drugs/");
    m_server.on("GET", drugs, [this](const RecordedRequest& r) {
        return pageAnswer(r, m_server, drugRows(textIn(queryOf(r), QStringLiteral("search"))), 10);
    });
    // One rule per drug, so that other endpoints below a drug can be added beside these.
    for (qint64 id = 1; id <= SampleData::catalogueDrugCount; ++id) {
        // The id is captured by value, since the handler runs long after the loop has ended.
        m_server.on("GET", drugs + QStringLiteral("%1/").arg(id),
            [this, id](const RecordedRequest&) { return jsonOf(m_data.catalogueDrug(id)); });
        m_server.on("GET", drugs + QStringLiteral("%1/products/").arg(id),
            [this, id](const RecordedRequest& r) {
                bool ok = true;
                const auto vendorId = numberIn(queryOf(r), QStringLiteral("vendor_id"), ok);
                // A bad vendor_id is reported before any rows are gathered; a missing one means
                // all vendors.
                if (!ok)
                    return invalidNumber("vendor_id");
                return pageAnswer(r, m_server, productRowsOfDrug(id, vendorId), 25);
            });
    }
    m_server.on(
        "GET", drugs + QStringLiteral("therapeuticareas/"), [this](const RecordedRequest& r) {
            return pageAnswer(
                r, m_server, therapeuticAreas(textIn(queryOf(r), QStringLiteral("search"))), 15);
        });
    m_server.on("GET", drugs + QStringLiteral("vendors/"),
        [this](const RecordedRequest&) { return jsonOf(vendors()); });
    m_server.on("GET", drugs + QStringLiteral("products/"), [this](const RecordedRequest& r) {
        return pageAnswer(
            r, m_server, productRows(textIn(queryOf(r), QStringLiteral("search"))), 25);
    });
    m_server.on("GET", drugs + QStringLiteral("products/*"),
        [this](const RecordedRequest& r) { return productEndpoint(r); });
    m_server.on("GET", drugs + QStringLiteral("byupc/*"),
        [this](const RecordedRequest& r) { return lookupEndpoint(r); });
    m_server.on("GET", QStringLiteral("/api/v1/mobile/scanhistory/"),
        guarded([this](const RecordedRequest& r) { return scanHistoryEndpoint(r); }));
    m_server.on("GET", QStringLiteral("/media/products/*"),
        [this](const RecordedRequest& r) { return pictureEndpoint(r); });
}

// Without an AuthBackend the handler is used as it is and the route is open to every request.
FixtureServer::Handler DrugsBackend::guarded(FixtureServer::Handler handler) const
{
    return m_auth ? m_auth->protect(std::move(handler)) : handler;
}

// Gives one barcode for each kind of lookup answer. The third is the first product that belongs to
// no drug, as those are numbered after the products of all drugs. The fourth is numbered one past
// the last product, so no product has it.
DrugsBackend::SampleBarcodes DrugsBackend::sampleBarcodes() const
{
    // Product 1 is in the catalogue; product 3, the last of drug 1, only in a vendor's list.
    return { m_data.productUpc(1), m_data.productUpc(SampleData::productsPerDrug),
        m_data.productUpc(SampleData::catalogueDrugCount * SampleData::productsPerDrug + 1),
        m_data.productUpc(SampleData::catalogueProductCount + 1) };
}

QList<DrugList> DrugsBackend::drugRows(const QString& search) const
{
    const QString term = search.trimmed();
    QList<DrugList> rows;
    for (qint64 id = 1; id <= SampleData::catalogueDrugCount; ++id) {
        const DrugList row = m_data.catalogueDrugRow(id);
        // A drug matches by its own name or by one of its brand names, and is listed once even if
        // several of them match.
        if (holds(row.name, term)
            || std::any_of(row.brandNames.begin(), row.brandNames.end(),
                [&](const QString& brand) { return holds(brand, term); }))
            rows.append(row);
    }
    return rows;
}

QList<DrugTherapeuticArea> DrugsBackend::therapeuticAreas(const QString& search) const
{
    QList<DrugTherapeuticArea> areas;
    for (qint64 id = 1; id <= SampleData::therapeuticAreaCount; ++id) {
        if (holds(m_data.therapeuticArea(id).name, search.trimmed()))
            areas.append(m_data.therapeuticArea(id));
    }
    return areas;
}

QList<DrugProductVendor> DrugsBackend::vendors() const
{
    QList<DrugProductVendor> all;
    for (qint64 id = 1; id <= SampleData::vendorCount; ++id)
        all.append(m_data.vendor(id));
    return all;
}

QList<DrugProduct> DrugsBackend::productRows(const QString& search) const
{
    const QString term = search.trimmed();
    QList<DrugProduct> rows;
    for (qint64 id = 1; id <= SampleData::catalogueProductCount; ++id) {
        const DrugProduct row = m_data.productRow(id);
        // The name is compared in any case; for the barcode a part of the digits is enough.
        if (holds(row.vendorProduct.name, term) || row.upc.contains(term))
            rows.append(row);
    }
    return rows;
}

QList<DrugProduct> DrugsBackend::productRowsOfDrug(
    qint64 drugId, std::optional<qint64> vendorId) const
{
    QList<DrugProduct> rows;
    for (const qint64 id : m_data.productsOfDrug(drugId)) {
        if (!vendorId || m_data.vendorProduct(id).vendors.contains(*vendorId))
            rows.append(m_data.productRow(id));
    }
    return rows;
}

std::optional<DrugVendorProduct> DrugsBackend::vendorProduct(
    const QString& upc, std::optional<qint64> drugId, std::optional<qint64> vendorId) const
{
    const auto id = m_data.productWithUpc(upc);
    // A product without a drug has an empty optional here, which differs from any requested drug,
    // so asking with a drug id does not find it.
    if (!id || (drugId && m_data.drugOfProduct(*id) != drugId))
        return std::nullopt;
    DrugVendorProduct product = m_data.vendorProduct(*id);
    if (!vendorId)
        return product;
    const qsizetype at = product.vendors.indexOf(*vendorId);
    if (at < 0)
        return std::nullopt;
    const QString name = m_data.vendor(*vendorId).name;
    // Offers name their vendor by text, so the id is translated to a name before filtering.
    // first() needs an offer to be left, which means that each vendor listed for a product must
    // also have a price in the sample data. The product's price then becomes that vendor's own.
    product.prices.removeIf(
        [&](const DrugProductVendorPrice& offer) { return offer.vendor != name; });
    product.price = product.prices.first().price;
    return product;
}

std::optional<DrugProduct> DrugsBackend::productRow(const QString& upc) const
{
    const auto id = m_data.productWithUpc(upc);
    return id ? std::optional(m_data.productRow(*id)) : std::nullopt;
}

PatientDrugSearchResult DrugsBackend::lookup(const QString& upc) const
{
    const auto id = m_data.productWithUpc(upc);
    if (!id)
        return DrugNotFoundSearchResult {};
    const DrugVendorProduct product = m_data.vendorProduct(*id);
    // Being in the catalogue decides the kind of answer, not having a drug: product 3 belongs to
    // drug 1 but is answered as a vendor's product. The drug id is read without a check, which
    // relies on each catalogue product having a drug.
    if (m_data.inCatalogue(*id)) {
        const qint64 drugId = *m_data.drugOfProduct(*id);
        return DrugLocalSearchResult { *id, drugId, m_data.catalogueDrug(drugId).name, upc,
            product.vendors };
    }
    return VendorSearchResult { *id, product, upc, product.vendors };
}

ScanHistoryRecord DrugsBackend::scanOf(qint64 id, const QString& upc, const QString& when) const
{
    ScanHistoryRecord scan { .id = id, .upc = upc, .datetimeScanned = when };
    // A code that belongs to no product still makes a record, with just its id, code and time
    // filled in.
    if (const auto productId = m_data.productWithUpc(upc)) {
        const DrugProduct row = m_data.productRow(*productId);
        scan.name = row.vendorProduct.name;
        scan.imageUrl = row.vendorProduct.mainImage();
        scan.drugId = row.drugId;
        scan.drugProductId = row.id;
    }
    return scan;
}

QList<ScanHistoryRecord> DrugsBackend::scanHistory(qint64 accountId) const
{
    // The recorded scans come first, with the latest at the front, and the sample scans follow,
    // each older than the one before. An account without recorded scans starts from an empty list.
    QList<ScanHistoryRecord> scans = m_scans.value(accountId);
    const qint64 drugProducts = SampleData::catalogueDrugCount * SampleData::productsPerDrug;
    for (qint64 i = 0, count = sampleScanCount(accountId); i < count; ++i) {
        // Moves on by 11 drugs per scan from a start that depends on the account. The remainder
        // plus 1 keeps the result within 1 to catalogueDrugCount.
        const qint64 drugId = (accountId * 37 + i * 11) % SampleData::catalogueDrugCount + 1;
        const QList<qint64> ofDrug = m_data.productsOfDrug(drugId);
        // Each kind of lookup answer in turn: catalogue, vendor with a drug, vendor without
        // one, unknown.
        const qint64 productId = std::array<qint64, 4> { ofDrug.first(), ofDrug.last(),
            drugProducts + 1 + (accountId * 5 + i) % SampleData::vendorOnlyProductCount,
            SampleData::catalogueProductCount + 1 + i }[std::size_t(i % 4)];
        // Each scan lies 7 hours and 13 minutes before the previous one: 18:45, then 11:32, then
        // 04:19 on the same day.
        const QDateTime when = historyStart.addSecs(-i * (7 * 3600 + 13 * 60));
        // Each account has its own range of ids, so account 1 uses 1001 to 1029. The ranges stay
        // apart as long as an account has no more than 1000 sample scans.
        scans.append(scanOf(
            accountId * 1000 + i + 1, m_data.productUpc(productId), formatIsoDateTime(when)));
    }
    return scans;
}

FixtureResponse DrugsBackend::productEndpoint(const RecordedRequest& request) const
{
    const QString upc = codeIn(request.path, QStringLiteral("/api/v1/mobile/drugs/products/"));
    const QUrlQuery query = queryOf(request);
    // Two flags instead of one, so that the error can name the parameter at fault. If both are
    // bad, vendor_id is named.
    bool vendorOk = true, drugOk = true;
    const auto vendorId = numberIn(query, QStringLiteral("vendor_id"), vendorOk);
    const auto drugId = numberIn(query, QStringLiteral("drug_id"), drugOk);
    if (!vendorOk || !drugOk)
        return invalidNumber(vendorOk ? "drug_id" : "vendor_id");
    const auto product = vendorProduct(upc, drugId, vendorId);
    if (!product)
        return notFound();
    // The vendor product's keys, then those of the product row that it lacks.
    json::object body = toJson(*product).as_object();
    // The row exists because vendorProduct has just found a product with the same code.
    const json::object row = toJson(*productRow(upc)).as_object();
    for (const json::key_value_pair& entry : row) {
        // Where both objects have a key, the vendor product's value stays. This matters after a
        // vendor_id filter, which has narrowed that product to one vendor's offer.
        if (!body.contains(entry.key()))
            body[entry.key()] = entry.value();
    }
    return FixtureResponse::json(QByteArray::fromStdString(json::serialize(body)));
}

FixtureResponse DrugsBackend::lookupEndpoint(const RecordedRequest& request)
{
    const QString upc = codeIn(request.path, QStringLiteral("/api/v1/mobile/drugs/byupc/"));
    if (upc.isEmpty())
        return notFound();
    // The lookup is answered with or without an account, but just a request with a known token is
    // recorded. Codes of no product are recorded as well, and prepend keeps the latest scan at the
    // front, as scanHistory expects.
    if (const auto account
        = m_auth ? m_auth->accountFor(request.header("authorization")) : std::nullopt) {
        m_scans[account->account.id].prepend(
            scanOf(m_nextScanId++, upc, formatIsoDateTime(QDateTime::currentDateTimeUtc())));
    }
    return jsonOf(lookup(upc));
}

FixtureResponse DrugsBackend::scanHistoryEndpoint(const RecordedRequest& request) const
{
    const auto account
        = m_auth ? m_auth->accountFor(request.header("authorization")) : std::nullopt;
    // Without an AuthBackend the history is that of account 0, which consists of its 20 sample
    // scans.
    return pageAnswer(request, m_server, scanHistory(account ? account->account.id : 0), 25);
}

FixtureResponse DrugsBackend::pictureEndpoint(const RecordedRequest& request)
{
    // Static, so the pattern is compiled once. For "12-2-thumb.png" it captures product 12,
    // picture 2 and the thumbnail mark.
    static const QRegularExpression name(
        QStringLiteral("^/media/products/(\\d+)-(\\d)(-thumb)?\\.png$"));
    const auto match = name.match(request.path);
    if (!match.hasMatch())
        return notFound();
    // A run of digits too long for the type converts to 0, which the range check below turns away.
    const qint64 productId = match.captured(1).toLongLong();
    const int number = match.captured(2).toInt();
    const bool thumbnail = match.hasCaptured(3);
    if (productId < 1 || productId > SampleData::catalogueProductCount || number < 1
        || number > m_data.productImages(productId).size())
        return notFound();
    // Pictures are drawn at the first request and kept by path, so a picture and its thumbnail are
    // separate entries. The access creates an empty entry for a new path, which is why it comes
    // after the checks: paths that are turned down leave nothing in the cache.
    QByteArray& picture = m_pictures[request.path];
    if (picture.isEmpty())
        picture = renderPicture(productId, number, thumbnail ? 120 : 480);
    return FixtureResponse::text(picture, 200, "image/png");
}

} // namespace zqv::test
