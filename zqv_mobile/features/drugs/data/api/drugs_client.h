#pragma once

#include "core/models/paginated_result.h"
#include "features/drugs/data/models/drug/drug.h"
#include "features/drugs/data/models/drug_list/drug_list.h"
#include "features/drugs/data/models/drug_product/drug_product.h"
#include "features/drugs/data/models/drug_therapeutic_area/drug_therapeutic_area.h"
#include "features/patients/data/models/patient_drug_search_result/patient_drug_search_result.h"

#include <QCoroTask>
#include <QString>

namespace zqv {

class HttpClient;

/// The back end's drug catalogue: drugs, therapeutic areas, one product by its code and the
/// barcode lookup.
///
/// Every operation throws HttpError (status outside 2xx, no connection), DecodingError (an
/// answer that does not fit the result) or RequestError (nothing was sent: a product code
/// that is empty or a dot segment, plain or percent-encoded).
class DrugsClient {
public:
    virtual ~DrugsClient() = default;

    /// "search" is always sent, an empty text as "search=". A page size of 0 is sent as it is.
    virtual QCoro::Task<PaginatedResult<DrugList>> getAll(
        QString search, qint64 page = 1, qint64 pageSize = 10)
        = 0;
    virtual QCoro::Task<Drug> get(qint64 drugId) = 0;
    /// Always the first page of 15 with an empty search text.
    virtual QCoro::Task<PaginatedResult<DrugTherapeuticArea>> getAllTherapeuticAreas() = 0;
    /// Once the doubled slash is reduced this is the path of DrugProductsClient::getProduct
    /// without its optional keys; each decodes the answer as its own record.
    virtual QCoro::Task<DrugProduct> getProduct(QString code) = 0;
    virtual QCoro::Task<PatientDrugSearchResult> getBarcodeData(QString code) = 0;
};

/// DrugsClient over the shared HTTP client; holds nothing else.
class DrugsClientImpl final : public DrugsClient {
public:
    explicit DrugsClientImpl(HttpClient* http);

    QCoro::Task<PaginatedResult<DrugList>> getAll(
        QString search, qint64 page, qint64 pageSize) override;
    QCoro::Task<Drug> get(qint64 drugId) override;
    QCoro::Task<PaginatedResult<DrugTherapeuticArea>> getAllTherapeuticAreas() override;
    QCoro::Task<DrugProduct> getProduct(QString code) override;
    QCoro::Task<PatientDrugSearchResult> getBarcodeData(QString code) override;

private:
    HttpClient* m_http;
};

} // namespace zqv
