#pragma once

#include "core/blocs/paginated_list/paginated_list_bloc.h"
#include "features/drugs/data/models/scan_history_record/scan_history_record.h"

#include <memory>

namespace zqv {

class DrugProductsClient;

/// The signed-in user's scans, newest first, 25 to a page; there is no search term.
class ProductScanHistoryBloc
    : ZQV_HOLDER_BASE(zqv::PaginatedListBlocBase, PaginatedListBloc<ScanHistoryRecord>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The scan history screen's BlocProvider makes it")

public:
    explicit ProductScanHistoryBloc(std::shared_ptr<DrugProductsClient> client);

    QCoro::Task<PaginatedResult<ScanHistoryRecord>> getPage(QString search, qint64 page) override;

private:
    std::shared_ptr<DrugProductsClient> m_client;
};

} // namespace zqv
