#include "core/network/request_error.h"
#include "features/drugs/data/api/drug_products_client.h"
#include "features/drugs/data/api/drugs_client.h"
#include "support/await_task.h"
#include "support/signed_in_backend.h"
#include "support/test_main.h"

#include <QImage>
#include <QTest>
#include <functional>

using namespace zqv;
using namespace zqv::test;

namespace {

struct Clients {
    DrugsClient& drugs;
    DrugProductsClient& products;
};

// A call of a client with its result in text form, so that one table holds every endpoint;
// an error status becomes "HTTP <status>".
using Call = std::function<QCoro::Task<QString>(Clients)>;

template <class F> QCoro::Task<QString> resultText(F call, Clients clients)
{
    try {
        co_return textOf(co_await call(clients));
    } catch (const HttpError& e) {
        co_return QStringLiteral("HTTP %1").arg(e.response() ? e.response()->status : 0);
    }
}

template <class F> Call call(F f)
{
    return [f](Clients clients) { return resultText(f, clients); };
}

template <class T> QString pageText(const std::optional<PaginatedResult<T>>& page)
{
    return page ? textOf(*page) : QStringLiteral("no such page");
}

} // namespace

Q_DECLARE_METATYPE(Call)

class DrugClientsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SignedInBackend> signedIn;
    FixtureServer* server = nullptr;
    SampleBackend* backend = nullptr;
    HttpClient* http = nullptr;
    std::unique_ptr<DrugsClientImpl> drugs;
    std::unique_ptr<DrugProductsClientImpl> products;
    QByteArray token;

    // The sample back end that the table rows take their expected answers from (the one
    // under test is made anew for every row). Pictures are addressed under a server's base
    // URL, so the rows write "%BASE%" in its place.
    FixtureServer referenceServer;
    std::unique_ptr<SampleBackend> reference;

    Clients clients() { return { *drugs, *products }; }
    const DrugsBackend& expected() { return reference->drugs(); }
    QString withBase(QString text) const
    {
        return text.replace(referenceServer.baseUrl(), QStringLiteral("%BASE%"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(referenceServer.start());
        reference = std::make_unique<SampleBackend>(referenceServer);
        reference->install();
    }

    void init()
    {
        signedIn = std::make_unique<SignedInBackend>();
        QVERIFY(signedIn->ok());
        server = &signedIn->server;
        backend = &signedIn->backend;
        http = &signedIn->http;
        token = signedIn->token;
        drugs = std::make_unique<DrugsClientImpl>(http);
        products = std::make_unique<DrugProductsClientImpl>(http);
    }

    void cleanup()
    {
        drugs.reset();
        products.reset();
        signedIn.reset();
    }

    void endpointsOnTheWire_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QString>("result");

        const DrugsBackend& sample = expected();
        const auto onWire = [this](const QString& text) { return withBase(text); };
        const qint64 accountId
            = reference->auth().account(reference->signIns().first().email)->account.id;
        const DrugsBackend::SampleBarcodes codes = sample.sampleBarcodes();
        const QString local = codes.catalogueProduct;
        const qint64 drugOfLocal = *sample.data().drugOfProduct(1);
        const qint64 vendor = sample.vendorProduct(local, {}, {})->vendors.last();
        const QString drugPath = QStringLiteral("/api/v1/mobile/drugs/");

        QTest::newRow("getAll, defaults")
            << call([](Clients c) { return c.drugs.getAll(""); }) << drugPath
            << QByteArray("search=&page_size=10&page=1")
            << pageText(DrugsBackend::page(sample.drugRows(""), 1, 10));
        QTest::newRow("getAll, a term with a blank, page 2 of 25")
            << call([](Clients c) { return c.drugs.getAll("Oral solution", 2, 25); }) << drugPath
            << QByteArray("search=Oral+solution&page_size=25&page=2")
            << pageText(DrugsBackend::page(sample.drugRows("oral solution"), 2, 25));
        QTest::newRow("getAll, page size 0 sent as it is")
            << call([](Clients c) { return c.drugs.getAll("pril", 1, 0); }) << drugPath
            << QByteArray("search=pril&page_size=0&page=1")
            << pageText(DrugsBackend::page(sample.drugRows("pril"), 1, 0));
        QTest::newRow("get") << call([](Clients c) { return c.drugs.get(7); }) << drugPath + "7/"
                             << QByteArray() << textOf(sample.data().catalogueDrug(7));
        QTest::newRow("getAllTherapeuticAreas")
            << call([](Clients c) { return c.drugs.getAllTherapeuticAreas(); })
            << drugPath + "therapeuticareas/" << QByteArray("search=&page_size=15&page=1")
            << pageText(DrugsBackend::page(sample.therapeuticAreas(""), 1, 15));
        // The two getProduct operations reach one path; each reads its own record from the
        // one answer.
        QTest::newRow("DrugsClient.getProduct")
            << call([=](Clients c) { return c.drugs.getProduct(local); })
            << drugPath + "products/" + local + "/" << QByteArray()
            << onWire(textOf(*sample.productRow(local)));
        QTest::newRow("DrugProductsClient.getProduct, no ids")
            << call([=](Clients c) { return c.products.getProduct(local, {}, {}); })
            << drugPath + "products/" + local + "/" << QByteArray()
            << onWire(textOf(*sample.vendorProduct(local, {}, {})));
        QTest::newRow("DrugProductsClient.getProduct, drug and vendor")
            << call([=](Clients c) { return c.products.getProduct(local, drugOfLocal, vendor); })
            << drugPath + "products/" + local + "/"
            << QStringLiteral("vendor_id=%1&drug_id=%2").arg(vendor).arg(drugOfLocal).toUtf8()
            << onWire(textOf(*sample.vendorProduct(local, drugOfLocal, vendor)));
        QTest::newRow("DrugProductsClient.getProduct, vendor only")
            << call([=](Clients c) { return c.products.getProduct(local, {}, vendor); })
            << drugPath + "products/" + local + "/"
            << QStringLiteral("vendor_id=%1").arg(vendor).toUtf8()
            << onWire(textOf(*sample.vendorProduct(local, {}, vendor)));
        const QList<QPair<const char*, QString>> lookups { { "catalogue product", local },
            { "vendor product of a drug", codes.vendorProductWithDrug },
            { "vendor product of no drug", codes.vendorProductWithoutDrug },
            { "unknown code", codes.unknown } };
        for (const auto& [kind, code] : lookups)
            QTest::addRow("getBarcodeData, %s", kind)
                << call([code](Clients c) { return c.drugs.getBarcodeData(code); })
                << drugPath + "byupc/" + code + "/" << QByteArray()
                << onWire(textOf(sample.lookup(code)));
        QTest::newRow("getBarcodeData, a code with a slash and a question mark")
            << call([](Clients c) { return c.drugs.getBarcodeData("0 12/34?#%é"); })
            << drugPath + "byupc/0%2012%2F34%3F%23%25%C3%A9/" << QByteArray()
            << QStringLiteral("PatientDrugSearchResult.notFound()");
        QTest::newRow("getScanHistory")
            << call([](Clients c) { return c.products.getScanHistory(1); })
            << "/api/v1/mobile/scanhistory/" << QByteArray("search=&page_size=25&page=1")
            << onWire(pageText(DrugsBackend::page(sample.scanHistory(accountId), 1, 25)));
        QTest::newRow("getScanHistory, page 2")
            << call([](Clients c) { return c.products.getScanHistory(2); })
            << "/api/v1/mobile/scanhistory/" << QByteArray("search=&page_size=25&page=2")
            << onWire(pageText(DrugsBackend::page(sample.scanHistory(accountId), 2, 25)));
        QTest::newRow("getVendors")
            << call([](Clients c) { return c.products.getVendors(); }) << drugPath + "vendors/"
            << QByteArray() << textOf(sample.vendors());
        QTest::newRow("getProducts")
            << call([](Clients c) { return c.products.getProducts(1, ""); })
            << drugPath + "products/" << QByteArray("search=&page_size=25&page=1")
            << onWire(pageText(DrugsBackend::page(sample.productRows(""), 1, 25)));
        QTest::newRow("getProducts, a term, page 2")
            << call([](Clients c) { return c.products.getProducts(2, "tablets"); })
            << drugPath + "products/" << QByteArray("search=tablets&page_size=25&page=2")
            << onWire(pageText(DrugsBackend::page(sample.productRows("tablets"), 2, 25)));
        QTest::newRow("getProductsForDrug, all vendors")
            << call([](Clients c) { return c.products.getProductsForDrug(7, 1, {}); })
            << drugPath + "7/products/" << QByteArray("page_size=25&page=1")
            << onWire(pageText(DrugsBackend::page(sample.productRowsOfDrug(7, {}), 1, 25)));
        QTest::newRow("getProductsForDrug, one vendor")
            << call(
                   [=](Clients c) { return c.products.getProductsForDrug(drugOfLocal, 1, vendor); })
            << drugPath + QStringLiteral("%1/products/").arg(drugOfLocal)
            << QStringLiteral("vendor_id=%1&page_size=25&page=1").arg(vendor).toUtf8()
            << onWire(pageText(
                   DrugsBackend::page(sample.productRowsOfDrug(drugOfLocal, vendor), 1, 25)));
        // Drug 7 has one page of products: the second is refused, after it was asked for.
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

        QCOMPARE(awaitTask(call(clients())), result.replace("%BASE%", server->baseUrl()));

        QCOMPARE(server->requests().size(), 1);
        const RecordedRequest sent = server->requests().first();
        QCOMPARE(sent.method, QByteArray("GET"));
        QCOMPARE(sent.path, path);
        QCOMPARE(sent.hasQuery, !query.isEmpty());
        QCOMPARE(sent.rawQuery, query);
        QCOMPARE(sent.header("authorization"), "Bearer " + token);
        QCOMPARE(sent.body, QByteArray());
    }

    void sampleCatalogue()
    {
        // Enough drugs to page through, each with a brand name.
        const QList<DrugList> rows = expected().drugRows("");
        QVERIFY(rows.size() >= 300);
        QVERIFY(std::all_of(rows.begin(), rows.end(),
            [](const DrugList& row) { return !row.brandNames.isEmpty(); }));
        QCOMPARE(awaitTask(drugs->getAll("", 1, 0)).results, rows);
        // Each sample code gets its kind of answer.
        const DrugsBackend::SampleBarcodes codes = backend->drugs().sampleBarcodes();
        const auto local = awaitTask(drugs->getBarcodeData(codes.catalogueProduct));
        QVERIFY(std::holds_alternative<DrugLocalSearchResult>(local));
        const auto withDrug = awaitTask(drugs->getBarcodeData(codes.vendorProductWithDrug));
        QVERIFY(std::get<VendorSearchResult>(withDrug).product.product.drugId.has_value());
        const auto withoutDrug = awaitTask(drugs->getBarcodeData(codes.vendorProductWithoutDrug));
        QVERIFY(!std::get<VendorSearchResult>(withoutDrug).product.product.drugId.has_value());
        QVERIFY(std::holds_alternative<DrugNotFoundSearchResult>(
            awaitTask(drugs->getBarcodeData(codes.unknown))));
    }

    void productPicturesAreServed()
    {
        const DrugVendorProduct product = awaitTask(products->getProduct(
            backend->drugs().sampleBarcodes().vendorProductWithoutDrug, {}, {}));
        for (const DrugProductImage& image : product.images) {
            QVERIFY(image.url.startsWith(server->baseUrl() + "/media/"));
            const QByteArray png
                = awaitTask(http->send(http->compose(HttpMethod::Get, image.url))).rawBody;
            QVERIFY(QImage::fromData(png, "PNG").width() == 480);
        }
    }

    void aLookupJoinsTheHistory()
    {
        const QString code = backend->drugs().sampleBarcodes().vendorProductWithDrug;
        awaitTask(drugs->getBarcodeData(code));
        const ScanHistoryRecord latest = awaitTask(products->getScanHistory(1)).results.first();
        QCOMPARE(latest.upc, code);
        QVERIFY(latest.drugId && latest.drugProductId);
        QVERIFY(qAbs(latest.datetimeScannedUtc().secsTo(QDateTime::currentDateTimeUtc())) < 600);
    }

    void codesThatAreDotSegmentsAreRefusedBeforeSending_data()
    {
        QTest::addColumn<Call>("call");
        for (const char* code : { ".", "..", "%2e", "%2E%2e", ".%2E" }) {
            const QString c = QString::fromLatin1(code);
            QTest::addRow("DrugsClient.getProduct %s", code)
                << call([c](Clients clients) { return clients.drugs.getProduct(c); });
            QTest::addRow("getBarcodeData %s", code)
                << call([c](Clients clients) { return clients.drugs.getBarcodeData(c); });
            QTest::addRow("DrugProductsClient.getProduct %s", code)
                << call([c](Clients clients) { return clients.products.getProduct(c, 1, 2); });
        }
    }

    void codesThatAreDotSegmentsAreRefusedBeforeSending()
    {
        QFETCH(Call, call);
        QVERIFY_THROWS_EXCEPTION(RequestError, awaitTask(call(clients())));
        QCOMPARE(server->requests().size(), 0);
    }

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
        const QString scan = R"({"id":1,"upc":"036","datetime_scanned":%1})";

        QTest::newRow("vendors as an object")
            << "/api/v1/mobile/drugs/vendors/" << QByteArray("{}") << vendors << "";
        QTest::newRow("vendor not an object")
            << "/api/v1/mobile/drugs/vendors/" << QByteArray(R"([{"id":1,"name":"A"},2])")
            << vendors << "[1]";
        QTest::newRow("drug as a list")
            << "/api/v1/mobile/drugs/1/" << QByteArray("[]") << drug << "";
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
        server->on("GET", path, FixtureResponse::json(answer));
        try {
            awaitTask(call(clients()));
            QFAIL("decoded");
        } catch (const DecodingError& e) {
            QCOMPARE(e.path(), failingPath);
        }
    }

    void emptyVendorListDecodes()
    {
        server->on("GET", "/api/v1/mobile/drugs/vendors/", FixtureResponse::json("[]"));
        QVERIFY(awaitTask(products->getVendors()).isEmpty());
    }

    void missingRecordsFailWith404_data()
    {
        QTest::addColumn<Call>("call");
        const DrugsBackend::SampleBarcodes codes = expected().sampleBarcodes();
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
