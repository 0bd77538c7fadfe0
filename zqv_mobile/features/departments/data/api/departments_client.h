#pragma once

#include "features/departments/data/models/bulk_diseases_model/bulk_diseases_model.h"
#include "features/diseases/data/models/disease_list/disease_list_model.h"

#include <QCoroTask>
#include <QList>

namespace zqv {

class HttpClient;

/// The diseases a department of medicine tracks (its active ones) and those it may track.
/// The operation names are the endpoints' own.
///
/// Every operation throws HttpError (status outside 2xx, no connection) or DecodingError (an
/// answer that does not fit the result). The bulk operations do not read the answer.
class DepartmentsClient {
public:
    virtual ~DepartmentsClient() = default;

    virtual QCoro::Task<QList<DiseaseListModel>> getActiveDisease(qint64 departmentId) = 0;
    virtual QCoro::Task<QList<DiseaseListModel>> getAllDisease(qint64 departmentId) = 0;
    /// Makes the listed diseases active.
    virtual QCoro::Task<void> bulkPutDisease(qint64 departmentId, BulkDiseasesModel body) = 0;
    /// Makes the listed diseases inactive; a DELETE with a body.
    virtual QCoro::Task<void> bilkDeleteDisease(qint64 departmentId, BulkDiseasesModel body) = 0;
};

/// DepartmentsClient over the shared HTTP client; holds nothing else.
class DepartmentsClientImpl final : public DepartmentsClient {
public:
    explicit DepartmentsClientImpl(HttpClient* http);

    QCoro::Task<QList<DiseaseListModel>> getActiveDisease(qint64 departmentId) override;
    QCoro::Task<QList<DiseaseListModel>> getAllDisease(qint64 departmentId) override;
    QCoro::Task<void> bulkPutDisease(qint64 departmentId, BulkDiseasesModel body) override;
    QCoro::Task<void> bilkDeleteDisease(qint64 departmentId, BulkDiseasesModel body) override;

private:
    HttpClient* m_http;
};

} // namespace zqv
