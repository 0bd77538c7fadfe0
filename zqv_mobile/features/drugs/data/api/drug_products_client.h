#pragma once

#include "core/models/paginated_result.h"
#include "features/drugs/data/models/drug_product/drug_product.h"
#include "features/drugs/data/models/drug_product_vendor/drug_product_vendor.h"
#include "features/drugs/data/models/drug_vendor_product/drug_vendor_product.h"
#include "features/drugs/data/models/scan_history_record/scan_history_record.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

namespace zqv {

class HttpClient;

/// The back end's vendor products: one product with its offers, the vendors, product
/// listings and the signed-in user's scan history (which the bearer token alone selects).
///
/// Every operation throws HttpError, DecodingError or RequestError (nothing was sent: a
/// product code that is empty or a dot segment, plain or percent-encoded).
class DrugProductsClient {
public:
    virtual ~DrugProductsClient() = default;

    /// An absent drug or vendor id leaves its key out of the query.
    virtual QCoro::Task<DrugVendorProduct> getProduct(
        QString code, std::optional<qint64> drugId, std::optional<qint64> vendorId)
        = 0;
    virtual QCoro::Task<PaginatedResult<ScanHistoryRecord>> getScanHistory(qint64 page) = 0;
    virtual QCoro::Task<QList<DrugProductVendor>> getVendors() = 0;
    virtual QCoro::Task<PaginatedResult<DrugProduct>> getProducts(qint64 page, QString search) = 0;
    /// An absent vendor id (all vendors) leaves "vendor_id" out.
    virtual QCoro::Task<PaginatedResult<DrugProduct>> getProductsForDrug(
        qint64 drugId, qint64 page, std::optional<qint64> vendorId)
        = 0;
};

/// DrugProductsClient over the shared HTTP client; holds nothing else.
class DrugProductsClientImpl final : public DrugProductsClient {
public:
    explicit DrugProductsClientImpl(HttpClient* http);

    QCoro::Task<DrugVendorProduct> getProduct(
        QString code, std::optional<qint64> drugId, std::optional<qint64> vendorId) override;
    QCoro::Task<PaginatedResult<ScanHistoryRecord>> getScanHistory(qint64 page) override;
    QCoro::Task<QList<DrugProductVendor>> getVendors() override;
    QCoro::Task<PaginatedResult<DrugProduct>> getProducts(qint64 page, QString search) override;
    QCoro::Task<PaginatedResult<DrugProduct>> getProductsForDrug(
        qint64 drugId, qint64 page, std::optional<qint64> vendorId) override;

private:
    HttpClient* m_http;
};

} // namespace zqv
