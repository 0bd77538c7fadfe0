#pragma once

#include "core/models/paginated_result.h"
#include "features/drugs/data/models/scan_history_record/scan_history_record.h"
#include "features/patients/data/models/patient_drug_search_result/patient_drug_search_result.h"
#include "support/fixture_server.h"
#include "support/sample_data.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace zqv::test {

class AuthBackend;

/// The drug catalogue endpoints of the fixture back end, answered from SampleData: drugs,
/// therapeutic areas, vendors, product listings, one product by its code, the barcode lookup,
/// the signed-in account's scan history and the product pictures ("/media/products/…").
/// Only the scan history wants a token; a lookup made with one is added to that history.
///
/// One product address serves two clients: "/api/v1/mobile/drugs/products/<code>/" answers
/// one object carrying the keys of both the vendor product and the product row, whose ids
/// agree (a product and its vendor product share their id).
class DrugsBackend {
public:
    /// The codes of the four kinds of lookup answer.
    struct SampleBarcodes {
        QString catalogueProduct; ///< found in the catalogue ("Local")
        QString vendorProductWithDrug; ///< found at a vendor, of a catalogue drug
        QString vendorProductWithoutDrug; ///< found at a vendor, of no drug
        QString unknown; ///< found nowhere
    };

    /// Pictures are addressed under the server's base URL: start the server first.
    explicit DrugsBackend(
        FixtureServer& server, quint64 seed = 1, const AuthBackend* auth = nullptr);

    void install();

    const SampleData& data() const { return m_data; }
    SampleBarcodes sampleBarcodes() const;

    // What the endpoints answer, for the expected results of tests.
    /// Drugs whose name or a brand name holds the search text (ignoring case), in id order.
    QList<DrugList> drugRows(const QString& search) const;
    QList<DrugTherapeuticArea> therapeuticAreas(const QString& search) const;
    QList<DrugProductVendor> vendors() const;
    /// Products whose name or code holds the search text.
    QList<DrugProduct> productRows(const QString& search) const;
    /// The products of a drug, of one vendor when given.
    QList<DrugProduct> productRowsOfDrug(qint64 drugId, std::optional<qint64> vendorId) const;
    /// The product with the offers of one vendor, or of all; none when the code is unknown,
    /// the vendor does not offer it or it is not of the given drug.
    std::optional<DrugVendorProduct> vendorProduct(
        const QString& upc, std::optional<qint64> drugId, std::optional<qint64> vendorId) const;
    std::optional<DrugProduct> productRow(const QString& upc) const;
    PatientDrugSearchResult lookup(const QString& upc) const;
    /// The scans of an account, newest first: those made through this back end, then the
    /// sample's.
    QList<ScanHistoryRecord> scanHistory(qint64 accountId) const;

    /// One page of `rows`: page numbers start at 1, a page size of 0 puts every row on one
    /// page; none for a page that does not exist (the first page always does).
    template <class T>
    static std::optional<PaginatedResult<T>> page(
        const QList<T>& rows, qint64 page, qint64 pageSize)
    {
        const qint64 size = pageSize > 0 ? pageSize : qMax<qint64>(rows.size(), 1);
        if (page < 1 || (page > 1 && (page - 1) * size >= rows.size()))
            return std::nullopt;
        return PaginatedResult<T> { rows.mid((page - 1) * size, size), rows.size() };
    }

private:
    FixtureServer::Handler guarded(FixtureServer::Handler handler) const;
    FixtureResponse productEndpoint(const RecordedRequest& request) const;
    FixtureResponse lookupEndpoint(const RecordedRequest& request);
    FixtureResponse scanHistoryEndpoint(const RecordedRequest& request) const;
    FixtureResponse pictureEndpoint(const RecordedRequest& request);
    ScanHistoryRecord scanOf(qint64 id, const QString& upc, const QString& when) const;

    FixtureServer& m_server;
    SampleData m_data;
    const AuthBackend* m_auth;
    QHash<qint64, QList<ScanHistoryRecord>> m_scans; ///< made through this back end, by account
    QHash<QString, QByteArray> m_pictures; ///< rendered PNGs by path
    qint64 m_nextScanId = 900001;
};

} // namespace zqv::test
