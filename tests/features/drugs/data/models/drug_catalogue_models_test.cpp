/*
 * Decodes JSON samples of the drug models, writes them back, and checks equality, derived values
 * and text form. The fixture's keys are model names, so one name picks both the sample and,
 * through decodeAs, the C++ type it is read as. Rule rows change one place in a sample, or replace
 * it whole, and state either the path that must fail or a piece of the resulting text. The round
 * trip instead takes the samples unedited, and the remaining tests check single values of chosen
 * models.
 */
#include "features/drugs/data/enums/drug_details_tab.h"
#include "features/drugs/data/models/drug/drug.h"
#include "features/drugs/data/models/drug_list/drug_list.h"
#include "features/drugs/data/models/drug_product/drug_product.h"
#include "features/drugs/data/models/drug_product_vendor/drug_product_vendor.h"
#include "features/drugs/data/models/drug_therapeutic_area/drug_therapeutic_area.h"
#include "features/drugs/data/models/drug_vendor_product/drug_vendor_product.h"
#include "features/drugs/data/models/product_image/product_image.h"
#include "features/drugs/data/models/product_note/product_note.h"
#include "features/drugs/data/models/scan_history_record/scan_history_record.h"
#include "support/json_fixture.h"
#include "support/test_main.h"

#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

const boost::json::value& fixture()
{
    // Loaded on the first call and then shared. It is const, so a row's edit cannot reach the rows
    // after it.
    static const boost::json::value value = loadJsonFixture("models/drug_catalogue.json");
    return value;
}

// Decodes the model named like its sample and writes it back; `written` gets the JSON.
DecodeOutcome decodeAs(
    const QString& model, const boost::json::value& json, boost::json::value* written = nullptr)
{
    // The tag argument lets T be deduced, so a branch below only has to name its type. The sample
    // is decoded a second time for writing, and only after success: on failure `written` keeps
    // what the caller put there.
    auto run = [&]<class T>(std::type_identity<T>) {
        DecodeOutcome outcome = decodeOutcome<T>(json);
        if (outcome.decoded && written)
            *written = toJson(fromJson<T>(json));
        return outcome;
    };
    if (model == u"Drug")
        return run(std::type_identity<Drug> {});
    if (model == u"DrugList")
        return run(std::type_identity<DrugList> {});
    if (model == u"DrugTherapeuticArea")
        return run(std::type_identity<DrugTherapeuticArea> {});
    if (model == u"DrugProductVendor")
        return run(std::type_identity<DrugProductVendor> {});
    if (model == u"DrugProduct")
        return run(std::type_identity<DrugProduct> {});
    if (model == u"DrugVendorProduct")
        return run(std::type_identity<DrugVendorProduct> {});
    if (model == u"ProductImage")
        return run(std::type_identity<ProductImage> {});
    if (model == u"ScanHistoryRecord")
        return run(std::type_identity<ScanHistoryRecord> {});
    // Any name not matched above ends here and is read as a ProductNote, so a new sample in the
    // fixture needs its own branch before this line.
    return run(std::type_identity<ProductNote> {});
}

} // namespace

class DrugCatalogueModelsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs this with rules() by the _data suffix and runs rules() once per row.
    void rules_data()
    {
        // The columns must exist before the first row is added, and rules() fetches them by name.
        addDecodingRuleColumns();
        const auto ok = decodesRow;
        const auto fails = failsRow;

        // This list must be present but may be empty, as the "drug list empty" row shows. In the
        // replacement column "-" takes the key away, while "null" keeps it with a null value.
        fails("drug warning missing", "Drug", "warning", "-", "warning");
        fails("drug dosage null", "Drug", "dosage", "null", "dosage");
        ok("drug list empty", "Drug", "warning", "[]", "warning: [],");
        // The error names the element and not just the list: 3 stands at index 1, hence
        // side_effects[1].
        fails("drug list element of another kind", "Drug", "side_effects", R"(["nausea", 3])",
            "side_effects[1]");
        ok("drug class missing", "Drug", "drug_class", "-", "drugClass: null,");
        fails("row brand names missing", "DrugList", "brand_names", "-", "brand_names");
        fails("area name missing", "DrugTherapeuticArea", "name", "-", "name");
        fails("vendor id as text", "DrugProductVendor", "id", R"("5")", "id");
        // Unlike the drug's warning list, these lists may be absent or null and are then read as
        // empty.
        ok("vendor product lists missing or null", "DrugVendorProduct", "prices", "null",
            "prices: [], images: [DrugProductImage(");
        ok("vendor product images missing", "DrugVendorProduct", "images", "-",
            "images: [], vendors: [5, 8])");
        ok("vendor product vendors missing", "DrugVendorProduct", "vendors", "-", "vendors: [])");
        ok("vendor product price null", "DrugVendorProduct", "price", "null", "price: null,");
        fails("vendor product key block null", "DrugVendorProduct", "product", "null", "product");
        // An id has to be written as an integer: 5.0 is refused although its value is whole. A
        // price goes the other way, and the integer 12 is read as 12.0.
        fails("vendor id in list as real", "DrugVendorProduct", "vendors", "[5.0]", "vendors[0]");
        // The edit path separates its steps with slashes, while the reported path puts the index
        // in brackets.
        fails("offer without price", "DrugVendorProduct", "prices/0/price", "-", "prices[0].price");
        ok("price value whole", "DrugVendorProduct", "price", R"({"value": 12})",
            "price: DrugProductPrice(value: 12.0, formatted: null)");
        fails("image without url", "DrugVendorProduct", "images/0/url", "-", "images[0].url");
        fails("product row vendor product null", "DrugProduct", "vendor_product", "null",
            "vendor_product");
        ok("product row without drug", "DrugProduct", "drug_id", "null", "drugId: null)");
        ok("product row images missing", "DrugProduct", "vendor_product/images", "-", "images: []");
        fails("photo id written as real", "ProductImage", "id", "77.0", "id");
        fails("photo url null", "ProductImage", "url", "null", "url");
        fails("note missing", "ProductNote", "note", "-", "note");
        // An empty path replaces the whole sample. The key drugNote is no substitute for note when
        // reading.
        fails("note under its sending key only", "ProductNote", "", R"({"id": 4, "drugNote": "x"})",
            "note");
        // Absent optional fields become null, and a date without a time is accepted and kept as
        // written.
        ok("scan of a code that matched nothing", "ScanHistoryRecord", "",
            R"({"id": 2, "upc": "0", "datetime_scanned": "2024-03-09"})",
            "ScanHistoryRecord(id: 2, name: null, upc: 0, imageUrl: null, datetimeScanned: "
            "2024-03-09, drugId: null, drugProductId: null)");
        fails("scan time unreadable", "ScanHistoryRecord", "datetime_scanned", R"("yesterday")",
            "datetime_scanned");
        // Well formed, but February 2024 has 29 days, so the calendar is checked as well as the
        // form.
        fails("scan time out of range", "ScanHistoryRecord", "datetime_scanned",
            R"("2024-02-30T10:00:00Z")", "datetime_scanned");
        fails(
            "scan time missing", "ScanHistoryRecord", "datetime_scanned", "-", "datetime_scanned");
        // A number is refused, not taken as seconds since the epoch.
        fails("scan time a number", "ScanHistoryRecord", "datetime_scanned", "1710023400",
            "datetime_scanned");
        fails("scan code missing", "ScanHistoryRecord", "upc", "null", "upc");
        fails("scan product id as text", "ScanHistoryRecord", "drug_product_id", R"("900")",
            "drug_product_id");
    }

    void rules()
    {
        QFETCH(QString, model);
        QFETCH(QString, path);
        QFETCH(QByteArray, replacement);
        QFETCH(QString, failingPath);
        QFETCH(QString, textHas);
        // The fixture is looked up by UTF-8 bytes, and QByteArray ends them with the null that a
        // plain character pointer needs.
        const QByteArray key = model.toUtf8();
        const auto answer = withEdit(fixture().at(key.constData()), path, replacement);
        const DecodeOutcome outcome = decodeAs(model, answer);
        verifyDecodingRule(outcome, failingPath, textHas);
    }

    void completeAnswersRoundTrip()
    {
        for (const auto& entry : fixture().as_object()) {
            // The key is a view with its own length, so the size is passed along and no terminator
            // is relied on.
            const QString model
                = QString::fromUtf8(entry.key().data(), qsizetype(entry.key().size()));
            boost::json::value written;
            const DecodeOutcome outcome = decodeAs(model, entry.value(), &written);
            QVERIFY2(outcome.decoded, qPrintable(outcome.error));
            QCOMPARE(keyOutline(written), keyOutline(entry.value()));
            // Reading the written JSON again must give the same text, which catches a value
            // changed in writing even where the keys agree.
            QCOMPARE(decodeAs(model, written).text, outcome.text);
        }
        const auto product = fromJson<DrugVendorProduct>(fixture().at("DrugVendorProduct"));
        QCOMPARE(fromJson<DrugVendorProduct>(toJson(product)), product);
        // Two separate decodes of one sample compare equal, so equality goes by content.
        QCOMPARE(fromJson<DrugVendorProduct>(fixture().at("DrugVendorProduct")), product);
    }

    void listOrderMatters()
    {
        const auto drug = fromJson<Drug>(fixture().at("Drug"));
        Drug swapped = drug;
        // Only this field differs from the sample, so the inequality rests on it alone. The
        // fixture must not list its brand names in this same order.
        swapped.brandNames = { "Ecotrin", "Bayer" };
        QVERIFY(drug != swapped);
    }

    void derivedValues()
    {
        const auto drug = fromJson<Drug>(fixture().at("Drug"));
        QCOMPARE(drug.displayName(), QStringLiteral("Aspirin Extra Strength"));
        // The encoded name keeps the letters' case as received; only the display name changes it.
        QCOMPARE(drug.encodedName(), QStringLiteral("aspirin%20EXTRA%20strength"));
        DrugList row { .name = "iNSULIN  pump x" };
        QCOMPARE(row.displayName(), QStringLiteral("Insulin  Pump X")); // blanks survive here

        const auto product = fromJson<DrugVendorProduct>(fixture().at("DrugVendorProduct"));
        QCOMPARE(product.mainImage(), QStringLiteral("https://img.example.org/71.jpg"));
        QCOMPARE(product.encodedName(), QStringLiteral("Aspirin%20325%20mg%2C%20100%20tablets"));
        // With no images there is no main image, and not an empty string.
        QCOMPARE(DrugVendorProductLookup {}.mainImage(), std::nullopt);

        QCOMPARE(DrugProductPrice { .value = 12.0 }.displayPrice(), QStringLiteral("$12.0"));
        QCOMPARE(DrugProductPrice { .value = 12.5 }.displayPrice(), QStringLiteral("$12.5"));
        // A formatted text wins over the number: 3.5 alone would show as $3.5, but "3.50" gives
        // $3.50.
        QCOMPARE(DrugProductPrice(3.5, "3.50").displayPrice(), QStringLiteral("$3.50"));
        QCOMPARE(DrugProductPrice {}.displayPrice(), std::nullopt);
        QCOMPARE(enumText(DrugDetailTab::genes), QStringLiteral("DrugDetailTab.genes"));

        // The scan time keeps its text; read, it is the moment it names.
        const auto scan = fromJson<ScanHistoryRecord>(fixture().at("ScanHistoryRecord"));
        QCOMPARE(scan.datetimeScanned, QStringLiteral("2024-03-09T23:30:00+01:00"));
        // The sample says 23:30 at an offset of +01:00, which is 22:30 in UTC.
        const QDateTime utc(QDate(2024, 3, 9), QTime(22, 30), Qt::UTC);
        QCOMPARE(scan.datetimeScannedUtc(), utc);
        QCOMPARE(scan.datetimeScannedLocal().timeSpec(), Qt::LocalTime);
        // QDateTime compares moments, not time zones, so this holds in any zone; the time spec
        // needs its own check above.
        QCOMPARE(scan.datetimeScannedLocal(), utc);
        // A text without an offset is read in the machine's local time, so the expected value is
        // built as local too.
        QCOMPARE(
            ScanHistoryRecord { .datetimeScanned = "2024-03-09T22:30:00" }.datetimeScannedUtc(),
            QDateTime(QDate(2024, 3, 9), QTime(22, 30), Qt::LocalTime));
    }

    // The value as the back end may write it, exponents included: shown in plain digits.
    void displayPriceOfAWrittenValue_data()
    {
        // The JSON stays as text so that the parser sees the spelling: 120 becomes an integer,
        // 120.0 and 1e2 become doubles, and the display must not depend on which.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("shown");
        QTest::newRow("exponent") << QByteArray(R"({"value": 1e2})") << QStringLiteral("$100.0");
        QTest::newRow("exponent, fraction")
            << QByteArray(R"({"value": 1.25e1})") << QStringLiteral("$12.5");
        QTest::newRow("whole, three digits")
            << QByteArray(R"({"value": 120})") << QStringLiteral("$120.0");
        QTest::newRow("whole, written as real")
            << QByteArray(R"({"value": 120.0})") << QStringLiteral("$120.0");
        // 1E21 is beyond the 64-bit integers and so large that common number formatting would turn
        // to an exponent.
        QTest::newRow("large") << QByteArray(R"({"value": 1E21})")
                               << QStringLiteral("$1000000000000000000000.0");
        QTest::newRow("small") << QByteArray(R"({"value": 1e-7})") << QStringLiteral("$0.0000001");
        QTest::newRow("cents") << QByteArray(R"({"value": 1234.56})") << QStringLiteral("$1234.56");
        // 25000e-2 is 250, a whole value, so it gets the single ".0".
        QTest::newRow("negative exponent, whole")
            << QByteArray(R"({"value": 25000e-2})") << QStringLiteral("$250.0");
    }
    void displayPriceOfAWrittenValue()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, shown);
        const auto price = fromJson<DrugProductPrice>(boost::json::parse(json.toStdString()));
        QCOMPARE(price.displayPrice(), shown);
    }

    void textForm()
    {
        // Strings appear without quotes, so the comma inside the product's name looks like a field
        // separator: the text is for reading and comparing, not for parsing back. The code's
        // leading zero survives because it is held as text.
        QCOMPARE(textOf(fromJson<DrugProduct>(fixture().at("DrugProduct"))),
            QStringLiteral("DrugProduct(id: 900, upc: 0300450449, vendorProduct: "
                           "DrugVendorProductLookup(id: 71, name: Aspirin 325 mg, 100 tablets, "
                           "images: [DrugProductImage(url: https://img.example.org/71.jpg, "
                           "thumbnailUrl: https://img.example.org/71_t.jpg)]), drugId: 12)"));
        QCOMPARE(textOf(fromJson<ProductNote>(fixture().at("ProductNote"))),
            QStringLiteral("ProductNote(id: 4, note: Take with food.)"));
    }
};

ZQV_GUILESS_TEST_MAIN(DrugCatalogueModelsTest)
#include "drug_catalogue_models_test.moc"
