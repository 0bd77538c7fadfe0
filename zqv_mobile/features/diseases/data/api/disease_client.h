#pragma once

#include "core/models/paginated_result.h"
#include "features/diseases/data/models/disease/disease.h"
#include "features/diseases/data/models/disease_list/disease_list_model.h"

#include <QCoroTask>
#include <QString>

namespace zqv {

class HttpClient;

/// The back end's disease catalogue: a paged listing and one disease.
///
/// Every operation throws HttpError (status outside 2xx, no connection) or DecodingError (an
/// answer that does not fit the result).
class DiseaseClient {
public:
    virtual ~DiseaseClient() = default;

    virtual QCoro::Task<PaginatedResult<DiseaseListModel>> getAll(
        QString search, qint64 page = 1, qint64 pageSize = 10)
        = 0;
    virtual QCoro::Task<Disease> get(qint64 id) = 0;
};

/// DiseaseClient over the shared HTTP client; holds nothing else.
class DiseaseClientImpl final : public DiseaseClient {
public:
    explicit DiseaseClientImpl(HttpClient* http);

    QCoro::Task<PaginatedResult<DiseaseListModel>> getAll(
        QString search, qint64 page, qint64 pageSize) override;
    QCoro::Task<Disease> get(qint64 id) override;

private:
    HttpClient* m_http;
};

} // namespace zqv
