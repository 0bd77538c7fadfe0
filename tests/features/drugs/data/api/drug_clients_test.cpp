/*
 * Runs the two drug clients over loopback against a sample world and checks both what they send
 * and what they decode. A second world, made once, gives the tables their expected answers, while
 * the world under test is made anew for each row. Table rows hold their client call as a function
 * that takes the clients as an argument, because rows are built before a row's clients exist.
 * Results are compared as text, so one table can mix endpoints of different result types. Other
 * tests compare decoded fields with the world's records, or program broken answers to see where
 * decoding stops.
 */
#include "../../catalogue_fixtures.h"
#include "core/network/request_error.h"
#include "features/drugs/data/api/drug_products_client.h"
#include "features/drugs/data/api/drugs_client.h"
#include "support/await_task.h"
#include "support/signed_in_world.h"
#include "support/test_main.h"

#include <QImage>
#include <QTest>
#include <functional>

using namespace zqv;
using namespace zqv::test;

namespace {

// Holds references only, so it is cheap to pass by value, but it must not outlive the test's
// current clients.
struct Clients {
    DrugsClient& drugs;
    DrugProductsClient& products;
};

// A call of a client with its result in text form, so that one table holds every endpoint;
// an error status becomes "HTTP <status>".
using Call = std::function<QCoro::Task<QString>(Clients)>;

// Both parameters are taken by value because a coroutine keeps its own copies of them: a lambda or
// Clients passed by reference could be gone by the time the coroutine resumes.
template <class F> QCoro::Task<QString> resultText(F call, Clients clients)
{
    // The co_await has to stand inside the try, as a failed task throws when it is awaited. Only
    // HttpError becomes text; other exceptions leave through the returned task, and the tests for
    // refused codes and for wrong shapes rely on that.
    try {
        co_return textOf(co_await call(clients));
    } catch (const HttpError& e) {
        // An HttpError that carries no response gives "HTTP 0", which no row expecting a real
        // status can match.
        co_return QStringLiteral("HTTP %1").arg(e.response() ? e.response()->status : 0);
    }
}

// Wraps a lambda that returns a task of some result type into the common Call type; the result
// type needs a textOf overload. Building a row this way sends nothing: the client is reached when
// the stored function is called with the row's clients.
template <class F> Call call(F f)
{
    return [f](Clients clients) { return resultText(f, clients); };
}

} // namespace

// Table columns and QFETCH move values through Qt's meta-type system, so the function type is
// declared to it. The macro specialises a Qt template and therefore has to stand outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Call)

class DrugClientsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SignedInWorld> signedIn;
    // Borrowed from signedIn, like http below: both point into the world that init() makes and may
    // be used until cleanup() destroys it.
    FixtureServer* server = nullptr;
    HttpClient* http = nullptr;
    // The clients are declared after signedIn so that member destruction, which runs in reverse,
    // also takes them down before the HttpClient they were given.
    std::unique_ptr<DrugsClientImpl> drugs;
    std::unique_ptr<DrugProductsClientImpl> products;
    QByteArray token;

    // The world that the table rows take their expected answers from (the one under test is
    // made anew for every row). Pictures are addressed under a server's base URL, so the rows
    // write "%BASE%" in its place.
    std::unique_ptr<SignedInWorld> reference;

    // Dereferences the current clients, so it can be called from a test body but not from a _data
    // function, which Qt Test runs before init().
    Clients clients() { return { *drugs, *products }; }
    QString withBase(QString text) const
    {
        // The parameter is a copy, so replacing in place leaves the caller's text alone. The test
        // later swaps the placeholder for its own server's base URL, which makes pictures from two
        // different servers comparable.
        return text.replace(reference->server.baseUrl(), QStringLiteral("%BASE%"));
    }
    /// What the reference world answers to GET `path` with `query` (as its clinician when
    /// `asSignedIn`), decoded as a `T`, in text form.
    template <class T>
    QString expected(const QString& path, const QByteArray& query = {}, bool asSignedIn = false)
    {
        // A guest request carries no token. The scan history needs one, since its answer belongs
        // to the clinician who is signed in.
        return withBase(textOf(
            worldAnswer<T>(*reference, path, query, asSignedIn ? reference->token : QByteArray())));
    }
    // The code must be one that the reference world holds, because the lookup's result is
    // dereferenced at once.
    const sample::json::object& productOf(const QString& upc)
    {
        return *reference->world().productByUpc(upc);
    }

private Q_SLOTS:
    // Runs before every _data function, and these read the reference world. If the check fails
    // here, Qt Test does not go on to the tests.
    void initTestCase()
    {
        reference = std::make_unique<SignedInWorld>();
        QVERIFY(reference->ok());
    }

    // Gives each row a new world and an empty request record, so counts of requests and additions
    // to the scan history do not carry over from one row to the next. The clients come last, as
    // they take the HttpClient of the new world.
    void init()
    {
        signedIn = std::make_unique<SignedInWorld>();
        QVERIFY(signedIn->ok());
        server = &signedIn->server;
        http = &signedIn->http;
        token = signedIn->token;
        drugs = std::make_unique<DrugsClientImpl>(http);
        products = std::make_unique<DrugProductsClientImpl>(http);
    }

    // The clients go first because they were built on the HttpClient inside signedIn; resetting
    // signedIn earlier would leave them with a dead pointer.
    void cleanup()
    {
        drugs.reset();
        products.reset();
        signedIn.reset();
    }

    // Each row gives a call, the path and raw query it must put on the wire, and its result as
    // text. The query is compared byte for byte, so the order of parameters and their escaping are
    // part of what is tested.
    void endpointsOnTheWire_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QString>("result");

        // Codes and ids come from the reference world but are used against the row's own world, so
        // the two have to hold the same records.
        const sample::SampleBarcodes codes = reference->backend.barcodes();
        const QString local = codes.catalogueProduct;
        const qint64 drugOfLocal = sample::idOf(productOf(local), "drug");
        // Taking the vendor from one of the product's own offers makes sure that the rows filtered
        // by vendor ask for a vendor who does sell it. The product must have at least one offer.
        const qint64 vendor
            = sample::idOf(productOf(local).at("offers").as_array().back().as_object(), "vendor");
        const QString drugPath = QStringLiteral("/api/v1/mobile/drugs/");
        const QString localPath = drugPath + "products/" + local + "/";
        const QString drugOfLocalPath = drugPath + QStringLiteral("%1/products/").arg(drugOfLocal);
        const QString history = QStringLiteral("/api/v1/mobile/scanhistory/");
        using DrugPage = PaginatedResult<DrugList>;
        using ProductPage = PaginatedResult<DrugProduct>;

        QTest::newRow("getAll, defaults")
            << call([](Clients c) { return c.drugs.getAll(""); }) << drugPath
            << QByteArray("search=&page_size=10&page=1")
            << expected<DrugPage>(drugPath, "search=&page_size=10&page=1");
        // In the query a blank is written as a plus sign; in a path it is %20, as the row with the
        // slash shows.
        QTest::newRow("getAll, a term with a blank")
            << call([](Clients c) { return c.drugs.getAll("with Codeine", 1, 25); }) << drugPath
            << QByteArray("search=with+Codeine&page_size=25&page=1")
            << expected<DrugPage>(drugPath, "search=with+Codeine&page_size=25&page=1");
        QTest::newRow("getAll, page 2 of 5")
            << call([](Clients c) { return c.drugs.getAll("", 2, 5); }) << drugPath
            << QByteArray("search=&page_size=5&page=2")
            << expected<DrugPage>(drugPath, "search=&page_size=5&page=2");
        // Zero is not replaced by the default of 10. The world answers it with the whole list,
        // which resultsHoldTheWorldsRecords() uses to read all drugs in one call.
        QTest::newRow("getAll, page size 0 sent as it is")
            << call([](Clients c) { return c.drugs.getAll("pril", 1, 0); }) << drugPath
            << QByteArray("search=pril&page_size=0&page=1")
            << expected<DrugPage>(drugPath, "search=pril&page_size=0&page=1");
        QTest::newRow("get") << call([](Clients c) { return c.drugs.get(7); }) << drugPath + "7/"
                             << QByteArray() << expected<Drug>(drugPath + "7/");
        QTest::newRow("getAllTherapeuticAreas")
            << call([](Clients c) { return c.drugs.getAllTherapeuticAreas(); })
            << drugPath + "therapeuticareas/" << QByteArray("search=&page_size=15&page=1")
            << expected<PaginatedResult<DrugTherapeuticArea>>(
                   drugPath + "therapeuticareas/", "search=&page_size=15&page=1");
        // The two getProduct operations reach one path; each reads its own record from the
        // one answer.
        QTest::newRow("DrugsClient.getProduct")
            << call([=](Clients c) { return c.drugs.getProduct(local); }) << localPath
            << QByteArray() << expected<DrugProduct>(localPath);
        QTest::newRow("DrugProductsClient.getProduct, no ids")
            << call([=](Clients c) { return c.products.getProduct(local, {}, {}); }) << localPath
            << QByteArray() << expected<DrugVendorProduct>(localPath);
        // The vendor goes first on the wire although the call takes the drug first: drug 7 with
        // vendor 3 gives "vendor_id=3&drug_id=7".
        const QByteArray both
            = QStringLiteral("vendor_id=%1&drug_id=%2").arg(vendor).arg(drugOfLocal).toUtf8();
        QTest::newRow("DrugProductsClient.getProduct, drug and vendor")
            << call([=](Clients c) { return c.products.getProduct(local, drugOfLocal, vendor); })
            << localPath << both << expected<DrugVendorProduct>(localPath, both);
        // An id that is not given leaves its parameter out altogether, rather than sending it
        // empty.
        const QByteArray vendorOnly = QStringLiteral("vendor_id=%1").arg(vendor).toUtf8();
        QTest::newRow("DrugProductsClient.getProduct, vendor only")
            << call([=](Clients c) { return c.products.getProduct(local, {}, vendor); })
            << localPath << vendorOnly << expected<DrugVendorProduct>(localPath, vendorOnly);
        const QList<QPair<const char*, QString>> lookups { { "catalogue product", local },
            { "vendor product of a drug", codes.vendorProductOfDrug },
            { "vendor product of no drug", codes.vendorProductOfNoDrug },
            { "unknown code", codes.unknown } };
        // The lambda copies the code, since it runs long after this loop and its list are gone.
        for (const auto& [kind, code] : lookups)
            QTest::addRow("getBarcodeData, %s", kind)
                << call([code](Clients c) { return c.drugs.getBarcodeData(code); })
                << drugPath + "byupc/" + code + "/" << QByteArray()
                << expected<PatientDrugSearchResult>(drugPath + "byupc/" + code + "/");
        // The code has to stay one path segment. Left as they are, the slash would split it, the
        // question mark would start a query and the number sign a fragment; the percent sign
        // becomes %25 so that it is not read as an escape, and é becomes its two UTF-8 bytes, C3
        // A9.
        QTest::newRow("getBarcodeData, a code with a slash and a question mark")
            << call([](Clients c) { return c.drugs.getBarcodeData("0 12/34?#%é"); })
            << drugPath + "byupc/0%2012%2F34%3F%23%25%C3%A9/" << QByteArray()
            << QStringLiteral("PatientDrugSearchResult.notFound()");
        // The expected answer is asked for with the reference clinician's token, the only row here
        // that needs it.
        QTest::newRow("getScanHistory")
            << call([](Clients c) { return c.products.getScanHistory(1); }) << history
            << QByteArray("search=&page_size=25&page=1")
            << expected<PaginatedResult<ScanHistoryRecord>>(
                   history, "search=&page_size=25&page=1", true);
        // The world's clinician has one page of scans: the second is refused, after it was
        // asked for.
        QTest::newRow("getScanHistory, page 2")
            << call([](Clients c) { return c.products.getScanHistory(2); }) << history
            << QByteArray("search=&page_size=25&page=2") << QStringLiteral("HTTP 404");
        // Vendors come as a plain list, not as a page, so the call sends no query.
        QTest::newRow("getVendors")
            << call([](Clients c) { return c.products.getVendors(); }) << drugPath + "vendors/"
            << QByteArray() << expected<QList<DrugProductVendor>>(drugPath + "vendors/");
        QTest::newRow("getProducts")
            << call([](Clients c) { return c.products.getProducts(1, ""); })
            << drugPath + "products/" << QByteArray("search=&page_size=25&page=1")
            << expected<ProductPage>(drugPath + "products/", "search=&page_size=25&page=1");
        QTest::newRow("getProducts, a term")
            << call([](Clients c) { return c.products.getProducts(1, "tablets"); })
            << drugPath + "products/" << QByteArray("search=tablets&page_size=25&page=1")
            << expected<ProductPage>(drugPath + "products/", "search=tablets&page_size=25&page=1");
        // The world's products fill one page of 25: the second is refused.
        QTest::newRow("getProducts, a term, page 2")
            << call([](Clients c) { return c.products.getProducts(2, "tablets"); })
            << drugPath + "products/" << QByteArray("search=tablets&page_size=25&page=2")
            << QStringLiteral("HTTP 404");
        QTest::newRow("getProductsForDrug, all vendors")
            << call([=](Clients c) { return c.products.getProductsForDrug(drugOfLocal, 1, {}); })
            << drugOfLocalPath << QByteArray("page_size=25&page=1")
            << expected<ProductPage>(drugOfLocalPath, "page_size=25&page=1");
        // The vendor filter is put before the paging parameters; without a vendor the query begins
        // at page_size.
        const QByteArray ofVendor
            = QStringLiteral("vendor_id=%1&page_size=25&page=1").arg(vendor).toUtf8();
        QTest::newRow("getProductsForDrug, one vendor") << call([=](Clients c) {
            return c.products.getProductsForDrug(drugOfLocal, 1, vendor);
        }) << drugOfLocalPath << ofVendor << expected<ProductPage>(drugOfLocalPath, ofVendor);
        // Drug 7 has no more than one page of products: the second is refused, after it was
        // asked for.
        QTest::newRow("getProductsForDrug, page 2, no vendor")
            << call([](Clients c) { return c.products.getProductsForDrug(7, 2, {}); })
            << drugPath + "7/products/" << QByteArray("page_size=25&page=2")
            << QStringLiteral("HTTP 404");
    }

    void endpointsOnTheWire()
    {
        QFETCH(Call, call);
        QFETCH(QString, path);
        QFETCH(QByteArray, query);
        QFETCH(QString, result);

        // The call runs to its end here, so the request record read below is complete. The
        // placeholder is filled with the base URL of this row's server, not the reference's.
        QCOMPARE(awaitTask(call(clients())), result.replace("%BASE%", server->baseUrl()));

        // Exactly one request means that the client neither repeated the call nor fetched a
        // further page, and that the sign-in done by init() is not in the record.
        QCOMPARE(server->requests().size(), 1);
        const RecordedRequest sent = server->requests().first();
        QCOMPARE(sent.method, QByteArray("GET"));
        QCOMPARE(sent.path, path);
        // Checked apart from the text, because an empty raw query alone does not tell a path
        // without a query from one that ends in a bare question mark.
        QCOMPARE(sent.hasQuery, !query.isEmpty());
        QCOMPARE(sent.rawQuery, query);
        // The token is sent on every endpoint, even where the expected answer was taken as a
        // guest; those answers must therefore not depend on who asks.
        QCOMPARE(sent.header("authorization"), "Bearer " + token);
        QCOMPARE(sent.body, QByteArray());
    }

    // The listings and a drug hold the world's records, read field by field.
    void resultsHoldTheWorldsRecords()
    {
        sample::SampleWorld& world = signedIn->world();
        // Page size 0 brings the whole list, so the row count can be compared with the world's
        // own.
        const QList<DrugList> rows = awaitTask(drugs->getAll("", 1, 0)).results;
        QCOMPARE(rows.size(), qsizetype(world.list("drugs").size()));
        // Rows are matched to records by id, so this loop does not depend on the listing's order.
        // Brand names are compared by number alone.
        for (const DrugList& row : rows) {
            const sample::json::object& drug = *world.find("drugs", row.id);
            QCOMPARE(row.name, sample::textOf(drug, "name"));
            QCOMPARE(row.brandNames.size(), qsizetype(drug.at("brand_names").as_array().size()));
        }

        const sample::json::object& worldDrug = world.list("drugs").back().as_object();
        const Drug drug = awaitTask(drugs->get(sample::idOf(worldDrug)));
        QCOMPARE(drug.name, sample::textOf(worldDrug, "name"));
        QCOMPARE(drug.drugClass, std::optional(sample::textOf(worldDrug, "drug_class")));
        QCOMPARE(drug.indicationsAndUsage,
            std::optional(sample::textOf(worldDrug, "indications_and_usage")));

        const QString upc = signedIn->backend.barcodes().catalogueProduct;
        const qint64 drugId = sample::idOf(*world.productByUpc(upc), "drug");
        QStringList listed, held;
        // Only the first page, of 25 rows, is read, so the drug chosen must not have more products
        // than that.
        for (const DrugProduct& row :
            awaitTask(products->getProductsForDrug(drugId, 1, {})).results)
            listed << row.upc + u' ' + row.vendorProduct.name;
        // Some products belong to no drug; their optional id is empty and never equals drugId, so
        // they are passed over.
        for (const sample::json::value& product : world.list("products"))
            if (sample::optionalIdOf(product.as_object(), "drug") == drugId)
                held << sample::textOf(product.as_object(), "upc") + u' '
                        + sample::textOf(product.as_object(), "name");
        // Comparing the lists also compares their order: the listing must keep the order in which
        // the world stores its products.
        QCOMPARE(listed, held);
    }

    // Each kind of code gets its kind of answer, with the world's records in it.
    void eachKindOfCodeGetsItsKindOfAnswer()
    {
        const sample::SampleBarcodes codes = signedIn->backend.barcodes();
        sample::SampleWorld& world = signedIn->world();
        // std::get throws when the answer is of another kind, so the extraction itself checks the
        // kind before any field is read.
        const auto local = std::get<DrugLocalSearchResult>(
            awaitTask(drugs->getBarcodeData(codes.catalogueProduct)));
        const sample::json::object& localProduct = *world.productByUpc(codes.catalogueProduct);
        QCOMPARE(local.id, sample::idOf(localProduct));
        QCOMPARE(local.drugId, sample::idOf(localProduct, "drug"));
        QCOMPARE(local.drugName, sample::textOf(*world.find("drugs", local.drugId), "name"));
        QCOMPARE(local.vendors.size(), qsizetype(localProduct.at("offers").as_array().size()));

        const auto withDrug = std::get<VendorSearchResult>(
            awaitTask(drugs->getBarcodeData(codes.vendorProductOfDrug)));
        const sample::json::object& vendorProduct = *world.productByUpc(codes.vendorProductOfDrug);
        QCOMPARE(withDrug.product.name, sample::textOf(vendorProduct, "name"));
        QCOMPARE(
            withDrug.product.product.drugId, std::optional(sample::idOf(vendorProduct, "drug")));
        QCOMPARE(withDrug.product.prices.size(),
            qsizetype(vendorProduct.at("offers").as_array().size()));

        const auto withoutDrug = std::get<VendorSearchResult>(
            awaitTask(drugs->getBarcodeData(codes.vendorProductOfNoDrug)));
        QCOMPARE(withoutDrug.upc, codes.vendorProductOfNoDrug);
        // A vendor product may lack a drug and still be found: the answer stays a
        // VendorSearchResult with an empty drug id, distinct from the not found answer checked
        // next.
        QVERIFY(!withoutDrug.product.product.drugId.has_value());
        QVERIFY(std::holds_alternative<DrugNotFoundSearchResult>(
            awaitTask(drugs->getBarcodeData(codes.unknown))));
    }

    void productPicturesAreServed()
    {
        const DrugVendorProduct product = awaitTask(
            products->getProduct(signedIn->backend.barcodes().vendorProductOfNoDrug, {}, {}));
        QVERIFY(!product.images.isEmpty());
        // Picture addresses arrive complete with the base URL, so they are passed to compose() as
        // they are.
        for (const DrugProductImage& image : product.images) {
            QVERIFY(image.url.startsWith(server->baseUrl() + "/media/"));
            const QByteArray png
                = awaitTask(http->send(http->compose(HttpMethod::Get, image.url))).rawBody;
            // Bytes that are not a readable PNG give a null image of width 0, so the one
            // comparison covers both decoding and size.
            QVERIFY(QImage::fromData(png, "PNG").width() == 480);
        }
    }

    void aLookupJoinsTheHistory()
    {
        const QString code = signedIn->backend.barcodes().catalogueProduct;
        const sample::json::object& product = *signedIn->world().productByUpc(code);
        // The lookup has to finish before the history is asked for: it is what adds the scan. Its
        // answer is not needed here.
        awaitTask(drugs->getBarcodeData(code));
        // Relies on the history listing the newest scan first.
        const ScanHistoryRecord latest = awaitTask(products->getScanHistory(1)).results.first();
        QCOMPARE(latest.upc, code);
        QCOMPARE(latest.name, std::optional(sample::textOf(product, "name")));
        QCOMPARE(latest.drugId, std::optional(sample::idOf(product, "drug")));
        QCOMPARE(latest.drugProductId, std::optional(sample::idOf(product)));
        // Allows ten minutes either way, enough for a slow run, while a time read in the wrong
        // zone would be off by more.
        QVERIFY(qAbs(latest.datetimeScannedUtc().secsTo(QDateTime::currentDateTimeUtc())) < 600);
    }

    // Percent-decoded, each of these codes reads as one or two dots. URL handling drops such a
    // segment or steps up a level, so a lookup at "byupc/../" would end at the drug listing
    // instead of failing. Each of the five spellings is tried on the three calls that put a code
    // into a path.
    void codesThatAreDotSegmentsAreRefusedBeforeSending_data()
    {
        QTest::addColumn<Call>("call");
        for (const char* code : { ".", "..", "%2e", "%2E%2e", ".%2E" }) {
            const QString c = QString::fromLatin1(code);
            QTest::addRow("DrugsClient.getProduct %s", code)
                << call([c](Clients clients) { return clients.drugs.getProduct(c); });
            QTest::addRow("getBarcodeData %s", code)
                << call([c](Clients clients) { return clients.drugs.getBarcodeData(c); });
            // The ids 1 and 2 only fill the arguments; no request gets far enough to use them.
            QTest::addRow("DrugProductsClient.getProduct %s", code)
                << call([c](Clients clients) { return clients.products.getProduct(c, 1, 2); });
        }
    }

    void codesThatAreDotSegmentsAreRefusedBeforeSending()
    {
        QFETCH(Call, call);
        // The exception reaches this line because resultText() does not turn a RequestError into
        // text.
        QVERIFY_THROWS_EXCEPTION(RequestError, awaitTask(call(clients())));
        // A refusal that came after sending would throw as well; the empty record shows that
        // nothing left the client.
        QCOMPARE(server->requests().size(), 0);
    }

    // The last column is the place at which decoding must stop, written as a path into the JSON:
    // empty for the document itself, "[1]" for the second element of a top-level list.
    void answersOfTheWrongShapeFail_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("failingPath");
        const auto vendors = call([](Clients c) { return c.products.getVendors(); });
        const auto drug = call([](Clients c) { return c.drugs.get(1); });
        const auto lookup = call([](Clients c) { return c.drugs.getBarcodeData("036"); });
        const auto history = call([](Clients c) { return c.products.getScanHistory(1); });
        const auto product = call([](Clients c) { return c.drugs.getProduct("036"); });
        // The placeholder takes raw JSON, so a text must bring its own quotes: one row inserts
        // "yesterday" with them, another the bare number 1719773100.
        const QString scan = R"({"id":1,"upc":"036","datetime_scanned":%1})";

        QTest::newRow("vendors as an object")
            << "/api/v1/mobile/drugs/vendors/" << QByteArray("{}") << vendors << "";
        // The first element is a valid vendor, so the failure must name index 1, where the number
        // 2 stands. One bad element fails the whole list rather than being skipped.
        QTest::newRow("vendor not an object")
            << "/api/v1/mobile/drugs/vendors/" << QByteArray(R"([{"id":1,"name":"A"},2])")
            << vendors << "[1]";
        QTest::newRow("drug as a list")
            << "/api/v1/mobile/drugs/1/" << QByteArray("[]") << drug << "";
        // An empty body counts as a decoding failure at the root, not as an empty record.
        QTest::newRow("drug as an empty body")
            << "/api/v1/mobile/drugs/1/" << QByteArray() << drug << "";
        QTest::newRow("page results as an object")
            << "/api/v1/mobile/drugs/" << QByteArray(R"({"count":0,"results":{}})")
            << call([](Clients c) { return c.drugs.getAll(""); }) << "results";
        QTest::newRow("unknown found_in")
            << "/api/v1/mobile/drugs/byupc/036/" << QByteArray(R"({"found_in":"Pharmacy"})")
            << lookup << "found_in";
        QTest::newRow("product row without its vendor product")
            << "/api/v1/mobile/drugs/products/036/"
            << QByteArray(R"({"id":1,"upc":"036","vendor_product":null})") << product
            << "vendor_product";
        QTest::newRow("scan time unreadable")
            << "/api/v1/mobile/scanhistory/"
            << QByteArray(R"({"count":1,"results":[)") + scan.arg(R"("yesterday")").toUtf8() + "]}"
            << history << "results[0].datetime_scanned";
        QTest::newRow("scan time not a text")
            << "/api/v1/mobile/scanhistory/"
            << QByteArray(R"({"count":1,"results":[)") + scan.arg("1719773100").toUtf8() + "]}"
            << history << "results[0].datetime_scanned";
    }

    void answersOfTheWrongShapeFail()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, answer);
        QFETCH(Call, call);
        QFETCH(QString, failingPath);
        // The programmed answer takes the place of the world's for this path and must be set
        // before the call is made.
        server->on("GET", path, FixtureResponse::json(answer));
        try {
            awaitTask(call(clients()));
            // Reached when no exception came out, which includes an HTTP error, since resultText()
            // returns that as text.
            QFAIL("decoded");
        } catch (const DecodingError& e) {
            QCOMPARE(e.path(), failingPath);
        }
    }

    // The counterpart to the wrong shapes above: an empty list is a valid answer and must not be
    // taken for a failure.
    void emptyVendorListDecodes()
    {
        server->on("GET", "/api/v1/mobile/drugs/vendors/", FixtureResponse::json("[]"));
        QVERIFY(awaitTask(products->getVendors()).isEmpty());
    }

    // The id 9999 and the unknown code are absent from the world. In the row for another drug the
    // product does exist, but not under drug 2, so the drug filter alone has to cause the 404.
    void missingRecordsFailWith404_data()
    {
        QTest::addColumn<Call>("call");
        const sample::SampleBarcodes codes = reference->backend.barcodes();
        QTest::newRow("unknown drug") << call([](Clients c) { return c.drugs.get(9999); });
        QTest::newRow("unknown product")
            << call([=](Clients c) { return c.drugs.getProduct(codes.unknown); });
        QTest::newRow("unknown vendor product")
            << call([=](Clients c) { return c.products.getProduct(codes.unknown, {}, {}); });
        QTest::newRow("product of another drug") << call(
            [=](Clients c) { return c.products.getProduct(codes.catalogueProduct, 2, {}); });
        QTest::newRow("products of an unknown drug")
            << call([](Clients c) { return c.products.getProductsForDrug(9999, 1, {}); });
    }

    void missingRecordsFailWith404()
    {
        QFETCH(Call, call);
        QCOMPARE(awaitTask(call(clients())), QStringLiteral("HTTP 404"));
    }
};

ZQV_GUILESS_TEST_MAIN(DrugClientsTest)
#include "drug_clients_test.moc"
