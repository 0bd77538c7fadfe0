/*
 * Turns scan records into the time text and the route of a history row, then runs the history bloc
 * against a simulated signed-in world. The row tests build records from JSON and go through both
 * the typed functions and ScanHistoryRows, which takes the same record as a QML map. The paging
 * test compares what the bloc loads with one full answer from the world. The process time zone is
 * the one state the tests share, and it is set before they run.
 */
#include "../catalogue_fixtures.h"
#include "core/blocs/holder_ptr.h"
#include "core/models/json_codec.h"
#include "features/drugs/application/blocs/product_scan_history/product_scan_history_bloc.h"
#include "features/drugs/data/api/drug_products_client.h"
#include "features/drugs/presentation/screens/product_scan_history/scan_history_rows.h"
#include "support/signed_in_world.h"
#include "support/test_main.h"

#include <QTest>
#include <ctime>

using namespace zqv;
using namespace zqv::test;

namespace {

// Writes a route and its nested children as one string, so that a whole navigation stack can be
// compared at once. It calls itself for each child: a parent A with children B and C gives "A >
// [B, C]". Children that are set but empty still print " > []", which keeps them apart from a
// route without children.
QString routeText(const Route& route)
{
    QString text = route.text();
    if (route.initialChildren) {
        QStringList children;
        for (const Route& child : *route.initialChildren)
            children.append(routeText(child));
        text += QStringLiteral(" > [") + children.join(QStringLiteral(", ")) + u']';
    }
    return text;
}

// The time goes through the JSON decoder, so the parsing of offsets and fractions is tested too.
// It is pasted in unescaped and must not contain quotes or backslashes.
ScanHistoryRecord scanAt(const QString& when)
{
    return fromJsonText<ScanHistoryRecord>(
        QStringLiteral(R"({"id":1,"upc":"036","datetime_scanned":"%1"})").arg(when).toUtf8());
}

} // namespace

// Qt Test pairs each slot with the slot of the same name ending in _data, and runs it once per row
// defined there.
class ProductScanHistoryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A zone with summer time, so that offsets and the change of day show.
        qputenv("TZ", "Europe/Berlin");
        // The C library reads TZ again here; the expected times below hold only in this zone, at
        // +2 hours in summer and +1 in winter.
        tzset();
    }

    void scanTimesShowInLocalTime_data()
    {
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("shown");
        // Hour 0 is written as 24 but keeps the date of the day that has begun: 00:30 on June 30
        // is "06/30/2024 24:30", not June 29.
        QTest::newRow("no offset is local time, hour 0 is 24") << "2024-06-30T00:30:15.123456"
                                                               << "06/30/2024 24:30";
        QTest::newRow("UTC, the day after in local time") << "2024-06-29T22:30:15.123456Z"
                                                          << "06/30/2024 24:30";
        QTest::newRow("an offset") << "2024-06-30T00:30:00.000001+02:00"
                                   << "06/30/2024 24:30";
        // 11:05:59.999999 at -05:00 is 16:05:59.999999 UTC, so 17:05 in winter time. The seconds
        // are cut off, since rounding would show 17:06.
        QTest::newRow("a negative offset in winter") << "2024-01-15T11:05:59.999999-05:00"
                                                     << "01/15/2024 17:05";
        // One hour ahead of UTC, 23:59 becomes 00:59 on January 1, so day, month and year all
        // change.
        QTest::newRow("into the new year") << "2024-12-31T23:59:00.5Z"
                                           << "01/01/2025 24:59";
        QTest::newRow("noon, no fraction") << "2024-06-30T10:00:00Z"
                                           << "06/30/2024 12:00";
        QTest::newRow("one before midnight") << "2024-06-30T21:59:00.000000Z"
                                             << "06/30/2024 23:59";
    }

    void scanTimesShowInLocalTime()
    {
        QFETCH(QString, sent);
        QFETCH(QString, shown);
        const ScanHistoryRecord record = scanAt(sent);
        QCOMPARE(scanTimeText(record.datetimeScannedLocal()), shown);
        // As the rows ask for it, from the record's QML view.
        QCOMPARE(ScanHistoryRows().scanTime(toVariant(record).toMap()), shown);
    }

    void rowsOpenTheirPage_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QVariant>("patientId");
        QTest::addColumn<QString>("route");
        // The object is left open on purpose: each row appends its extra fields and the closing
        // brace.
        const QString base = R"({"id":4,"upc":"0036","datetime_scanned":"2024-06-30T10:00:00Z")";
        // The patient id reaches just the last child; the outer route keeps null even when a
        // patient is given.
        const QString drugDetails = QStringLiteral(
            "DrugDetailsRoute(DrugDetailsRouteArgs{drugId: 7, pateintId: null}) > "
            "[DrugProductListMobileRoute(DrugProductListMobileRouteArgs{drugId: 7}), "
            "DrugProductDetailsMobileRoute(DrugProductDetailsMobileRouteArgs{drugId: 7, upc: 0036, "
            "patientId: %1})]");
        QTest::newRow("no product, no name")
            << base + "}" << QVariant()
            << "DrugProductNotFoundMobileRoute(DrugProductNotFoundMobileRouteArgs{upc: 0036})";
        // The drug id alone does not open the details page; without a product id the scan counts
        // as not found.
        QTest::newRow("no product but a drug")
            << base + R"(,"drug_id":7})" << QVariant()
            << "DrugProductNotFoundMobileRoute(DrugProductNotFoundMobileRouteArgs{upc: 0036})";
        QTest::newRow("a product of no drug")
            << base + R"(,"name":"Gauze","drug_product_id":9})" << QVariant()
            << "DrugProductExternalMobileRoute(DrugProductExternalMobileRouteArgs{upc: 0036})";
        QTest::newRow("a product of a drug, for a patient")
            << base + R"(,"drug_id":7,"drug_product_id":9})" << QVariant(qint64(12))
            << drugDetails.arg(12);
        QTest::newRow("a product of a drug, no patient")
            << base + R"(,"drug_id":7,"drug_product_id":9})" << QVariant()
            << drugDetails.arg("null");
    }

    void rowsOpenTheirPage()
    {
        QFETCH(QString, record);
        QFETCH(QVariant, patientId);
        QFETCH(QString, route);
        const auto scan = fromJsonText<ScanHistoryRecord>(record.toUtf8());
        // An invalid QVariant in the table means no patient, because the column type itself cannot
        // be empty.
        const std::optional<qint64> patient
            = patientId.isValid() ? std::optional(patientId.toLongLong()) : std::nullopt;
        QCOMPARE(routeText(scanRecordRoute(scan, patient)), route);
    }

    // The patient id comes from the signed-in account as AuthBloc shows it: a patient's own
    // record; staff and guests have none.
    void rowsTakeThePatientOfTheAccount_data()
    {
        QTest::addColumn<QVariantMap>("authState");
        QTest::addColumn<QString>("patientId");
        // Builds the state map of a signed-in account in which just the user type and the patient
        // list vary.
        const auto signedIn = [](const char* userType, QVariantList patients) {
            return QVariantMap { { "case", "authenticated" },
                { "account",
                    QVariantMap { { "id", 3 }, { "accountStatus", "active" }, { "locale", "en" },
                        { "phoneNumber", "" }, { "patients", patients }, { "userType", userType },
                        { "sku", QVariant() }, { "analysisStatus", QVariant() } } } };
        };
        // With several patients the first one is taken, here 12 out of 12 and 13.
        QTest::newRow("patient") << signedIn("Patient", { 12, 13 }) << "12";
        QTest::newRow("patient without a record") << signedIn("Patient", {}) << "null";
        // The user type decides, not the list: a doctor's account gives null although it holds
        // patient 12.
        QTest::newRow("doctor") << signedIn("Doctor", { 12 }) << "null";
        QTest::newRow("guest") << QVariantMap { { "case", "unauthenticated" } } << "null";
    }

    void rowsTakeThePatientOfTheAccount()
    {
        QFETCH(QVariantMap, authState);
        QFETCH(QString, patientId);
        const auto scan = fromJsonText<ScanHistoryRecord>(
            R"({"id":4,"upc":"0036","datetime_scanned":"2024-06-30T10:00:00Z","drug_id":7,"drug_product_id":9})");
        const QVariant route = ScanHistoryRows().route(toVariant(scan).toMap(), authState);
        // Reading a Route from a variant of another type would give a default one without an
        // error, so the type is checked first.
        QVERIFY(route.canConvert<Route>());
        const Route details = route.value<Route>().initialChildren->last();
        QVERIFY2(
            details.text().endsWith("patientId: " + patientId + "})"), qPrintable(details.text()));
    }

    void historyLoadsPageByPage()
    {
        SignedInWorld signedIn;
        QVERIFY(signedIn.ok());
        // More scans than two pages hold: the account's few in the world, and forty more of
        // the world's products, one a minute.
        const qint64 accountId
            = sample::idOf(*signedIn.world().accountByEmail(signedIn.signIn.email));
        sample::json::array& scans = signedIn.world().list("scans");
        const sample::json::array& products = signedIn.world().list("products");
        // The minute is padded to two digits, so the times run from 10:00 to 10:39 and the scan
        // added last is the newest. The products repeat when there are fewer than forty.
        for (int n = 0; n < 40; ++n)
            scans.push_back(
                sample::json::object { { "id", signedIn.world().newId() }, { "account", accountId },
                    { "upc", products.at(std::size_t(n) % products.size()).at("upc") },
                    { "datetime_scanned",
                        sample::jsonText(QStringLiteral("2025-07-01T10:%1:00Z")
                                             .arg(n, 2, 10, QLatin1Char('0'))) } });
        const QList<ScanHistoryRecord> all = worldAnswer<PaginatedResult<ScanHistoryRecord>>(
            signedIn, QStringLiteral("/api/v1/mobile/scanhistory/"), "page_size=0", signedIn.token)
                                                 .results;
        QVERIFY(all.size() > 25);
        // Newest first.
        QCOMPARE(all.first().id, sample::idOf(scans.back().as_object()));
        // The client is given a pointer into signedIn, which therefore has to outlive the bloc;
        // locals are destroyed in reverse order, so the bloc is declared later.
        auto bloc = own(
            new ProductScanHistoryBloc(std::make_shared<DrugProductsClientImpl>(&signedIn.http)));

        bloc->add(ProductScanHistoryBloc::RefreshRequested {});
        QTRY_VERIFY(std::holds_alternative<ProductScanHistoryBloc::Loaded>(bloc->state()));
        // The total counts all scans although just the first 25 are loaded. The extra parentheses
        // keep the commas in the braces from splitting the macro's arguments.
        QCOMPARE(std::get<ProductScanHistoryBloc::Loaded>(bloc->state()),
            (ProductScanHistoryBloc::Loaded { 1, all.size(), all.mid(0, 25) }));
        bloc->add(ProductScanHistoryBloc::NextRequested {});
        // The state is already Loaded, so the row count is what shows that the second page has
        // arrived. With 43 scans it ends at 43, with 60 at 50.
        QTRY_COMPARE(bloc->dataCount(), int(qMin<qsizetype>(all.size(), 50)));
        QCOMPARE(std::get<ProductScanHistoryBloc::Loaded>(bloc->state()).data, all.mid(0, 50));

        QStringList queries;
        for (const RecordedRequest& request :
            signedIn.server.requestsTo("/api/v1/mobile/scanhistory/"))
            queries.append(QString::fromUtf8(request.rawQuery));
        // One request per page is expected, in order, and the search parameter is sent even when
        // it is empty.
        QCOMPARE(
            queries, QStringList({ "search=&page_size=25&page=1", "search=&page_size=25&page=2" }));
    }
};

ZQV_GUILESS_TEST_MAIN(ProductScanHistoryTest)
#include "product_scan_history_test.moc"
