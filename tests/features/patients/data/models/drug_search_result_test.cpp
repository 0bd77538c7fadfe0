/*
 * Checks the drug search answer, a variant whose case is chosen by the value of found_in: Vendor,
 * Local or NotFound. caseChoice() takes an edited sample per row and expects either a case name or
 * the key path of a DecodingError, with an empty expected case marking the failing rows.
 * unknownTagIsQuoted() pins the full message for a bad tag. The later tests cover the way back to
 * JSON, comparison between cases and the printed text, partly on values built by hand instead of
 * read from the fixture.
 */
#include "features/patients/data/models/patient_drug_search_result/patient_drug_search_result.h"
#include "support/json_fixture.h"
#include "support/test_main.h"

#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

// Loaded on the first call and shared by the tests as const, so edits are made on other values and
// the samples stay as read.
const boost::json::value& searchResultFixture()
{
    static const boost::json::value value = loadJsonFixture("models/drug_search_result.json");
    return value;
}

// Names the alternative the variant holds, so that a failed comparison prints a readable word.
// std::visit needs a handler for each alternative, so adding a case to the variant stops this from
// compiling until it is named here too.
QString caseOf(const PatientDrugSearchResult& result)
{
    return std::visit(
        overloaded {
            [](const VendorSearchResult&) { return QStringLiteral("vendor"); },
            [](const DrugLocalSearchResult&) { return QStringLiteral("local"); },
            [](const DrugNotFoundSearchResult&) { return QStringLiteral("notFound"); },
        },
        result);
}

} // namespace

class DrugSearchResultTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An edit of one sample answer: the case it decodes to, or the key path that fails it.
    void caseChoice_data()
    {
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("replacement"); // "-": key removed
        QTest::addColumn<QString>("expectedCase"); // empty: fails
        QTest::addColumn<QString>("failingPath");

        // The two helpers fill opposite columns: ok leaves failingPath empty and fails leaves
        // expectedCase empty. caseChoice() tells the two kinds of row apart by that empty
        // expectedCase.
        auto ok = [](const char* name, QString s, QString p, QByteArray r, QString c) {
            QTest::newRow(name) << s << p << r << c << QString();
        };
        auto fails = [](const char* name, QString s, QString p, QByteArray r, QString at) {
            QTest::newRow(name) << s << p << r << QString() << at;
        };

        // An empty path means that the sample is decoded unedited.
        ok("vendor", "Vendor", "", "", "vendor");
        ok("local", "Local", "", "", "local");
        ok("not found", "NotFound", "", "", "notFound");
        // The Local sample keeps its other keys and just the tag changes. It still decodes,
        // because the notFound case does not object to keys it has no use for.
        ok("not found ignores the rest", "Local", "found_in", R"("NotFound")", "notFound");
        // Tags are matched by exact spelling, so a difference in case is an error and does not
        // fall back to notFound.
        fails("tag lower case", "Vendor", "found_in", R"("vendor")", "found_in");
        fails("tag upper case", "NotFound", "found_in", R"("NOTFOUND")", "found_in");
        fails("tag a number", "NotFound", "found_in", "5", "found_in");
        fails("tag null", "Local", "found_in", "null", "found_in");
        fails("tag missing", "Local", "found_in", "-", "found_in");
        fails("vendors missing", "Vendor", "vendors", "-", "vendors");
        fails("vendors null", "Vendor", "vendors", "null", "vendors");
        ok("vendors empty", "Vendor", "vendors", "[]", "vendor");
        // Vendor ids are checked one by one and the error names the index: in [3, "4"] the 3
        // passes and the text at index 1 fails.
        fails("vendor id as text", "Vendor", "vendors", R"([3, "4"])", "vendors[1]");
        fails("vendor id with fraction", "Local", "vendors", "[3.5]", "vendors[0]");
        fails("drug id null", "Local", "drug_id", "null", "drug_id");
        // Boost.JSON parses 900.0 as a double, and an integer field refuses it although the value
        // is whole.
        fails("id written as real", "Local", "id", "900.0", "id");
        fails("product missing", "Vendor", "product", "-", "product");
        fails("product without name", "Vendor", "product/name", "-", "product.name");
        // A failure two blocks down is reported with its full path from the root, not just the
        // innermost key.
        fails("product key block broken", "Vendor", "product/product/upc", "12",
            "product.product.upc");
        ok("product lists may be null", "Vendor", "product/images", "null", "vendor");
    }

    void caseChoice()
    {
        QFETCH(QString, sample);
        QFETCH(QString, path);
        QFETCH(QByteArray, replacement);
        QFETCH(QString, expectedCase);
        QFETCH(QString, failingPath);
        const QByteArray key = sample.toUtf8();
        const auto& base = searchResultFixture().at(key.constData());
        // Rows without a path skip withEdit, since their replacement is empty text and not a JSON
        // value.
        const auto answer = path.isEmpty() ? base : withEdit(base, path, replacement);
        try {
            const auto result = fromJson<PatientDrugSearchResult>(answer);
            // Reached when decoding succeeded. A row that should have failed stops here and shows
            // what was decoded instead.
            QVERIFY2(!expectedCase.isEmpty(), qPrintable(textOf(result)));
            QCOMPARE(caseOf(result), expectedCase);
        } catch (const DecodingError& e) {
            // The mirror of the check above: an error in a row that expects a case fails with the
            // decoder's own message. Other exception types are not caught here and so do not count
            // as an expected failure.
            QVERIFY2(expectedCase.isEmpty(), qPrintable(e.text()));
            QCOMPARE(e.path(), failingPath);
        }
    }

    // The case tag is no patient data: its error quotes it, in four lines.
    void unknownTagIsQuoted_data()
    {
        QTest::addColumn<QByteArray>("replacement"); // "-": key removed
        QTest::addColumn<QString>("quoted");
        QTest::newRow("lower case") << QByteArray(R"("vendor")") << "vendor";
        QTest::newRow("upper case") << QByteArray(R"("NOTFOUND")") << "NOTFOUND";
        QTest::newRow("a number") << QByteArray("5") << "5";
        QTest::newRow("null") << QByteArray("null") << "null";
        // A missing tag is quoted as null, so its message is the same as for an explicit null.
        QTest::newRow("missing") << QByteArray("-") << "null";
    }

    void unknownTagIsQuoted()
    {
        QFETCH(QByteArray, replacement);
        QFETCH(QString, quoted);
        try {
            // The result is dropped because the call is meant to throw. If it returns, QFAIL ends
            // the row, so a tag that decodes by mistake cannot pass unnoticed.
            fromJson<PatientDrugSearchResult>(
                withEdit(searchResultFixture().at("Local"), "found_in", replacement));
            QFAIL("decoded an unknown tag");
        } catch (const DecodingError& e) {
            QCOMPARE(e.path(), QStringLiteral("found_in"));
            QCOMPARE(e.text(),
                QStringLiteral("DecodingError\n"
                               "Could not create `PatientDrugSearchResult`.\n"
                               "There is a problem with \"found_in\".\n"
                               "Invalid union type \"%1\"!")
                    .arg(quoted));
        }
    }

    void writesTheCaseKeysWithTheTagLast()
    {
        // One sample per case, so the key check and the round trip cover the three alternatives.
        for (const char* sample : { "Vendor", "Local", "NotFound" }) {
            const auto& answer = searchResultFixture().at(sample);
            const auto result = fromJson<PatientDrugSearchResult>(answer);
            const auto written = toJson(result);
            QCOMPARE(keyOutline(written), keyOutline(answer));
            QCOMPARE(fromJson<PatientDrugSearchResult>(written), result);
        }
        // The values are given by position, and the text below shows where they land: 1 is id, 2
        // is drug_id, then the name, the upc and the vendors. The tag is not given, yet it is
        // written as "Local".
        const PatientDrugSearchResult local
            = DrugLocalSearchResult { 1, 2, "aspirin", "03", { 5 } };
        // Comparing the exact bytes pins the key order, with found_in at the end. It also shows
        // that upc stays text, since "03" would lose its zero as a number.
        QCOMPARE(toJsonText(local),
            QByteArray(
                R"({"id":1,"drug_id":2,"drug_name":"aspirin","upc":"03","vendors":[5],"found_in":"Local"})"));
    }

    void equalityIgnoresTheTagButNotTheCase()
    {
        // The two values differ in the stored tag text alone and must still be equal.
        QCOMPARE(PatientDrugSearchResult { DrugNotFoundSearchResult {} },
            PatientDrugSearchResult { DrugNotFoundSearchResult { CaseTag { "anything" } } });
        // Both cases get the same id, upc and vendors, so the inequality below can come just from
        // the variant holding different alternatives.
        const VendorSearchResult vendor { .id = 1, .upc = "03", .vendors = { 5 } };
        const DrugLocalSearchResult local { .id = 1, .upc = "03", .vendors = { 5 } };
        QVERIFY(PatientDrugSearchResult { vendor } != PatientDrugSearchResult { local });
        VendorSearchResult reordered = vendor;
        // Within one case the contents do count: {5} against {5, 6} is enough to make two vendor
        // results unequal.
        reordered.vendors = { 5, 6 };
        QVERIFY(vendor != reordered);
    }

    void textForms()
    {
        QCOMPARE(textOf(PatientDrugSearchResult { DrugNotFoundSearchResult {} }),
            QStringLiteral("PatientDrugSearchResult.notFound()"));
        QCOMPARE(textOf(fromJson<PatientDrugSearchResult>(searchResultFixture().at("Local"))),
            QStringLiteral("PatientDrugSearchResult.local(id: 900, drugId: 12, drugName: aspirin, "
                           "upc: 0300450449, vendors: [5])"));
        // Just the beginning is compared, up to the end of the lookup block, so the remaining
        // product fields can change without touching this test. The null drugId shows how an empty
        // optional prints.
        QVERIFY(
            textOf(fromJson<PatientDrugSearchResult>(searchResultFixture().at("Vendor")))
                .startsWith(
                    u"PatientDrugSearchResult.vendor(id: 71, product: DrugVendorProduct(id: 71, "
                    u"product: DrugProductLookup(id: 900, upc: 0300450449, drugId: null), "));
    }
};

ZQV_GUILESS_TEST_MAIN(DrugSearchResultTest)
#include "drug_search_result_test.moc"
