/*
 * Feeds the paginated list with pages of scans: getPage ignores the search text and passes the
 * page number to the client, whose answer or exception goes straight to the awaiting caller.
 */
#include "features/drugs/application/blocs/product_scan_history/product_scan_history_bloc.h"

#include "features/drugs/data/api/drug_products_client.h"

namespace zqv {

ProductScanHistoryBloc::ProductScanHistoryBloc(std::shared_ptr<DrugProductsClient> client)
    : PaginatedListBloc(nullptr, true)
    , m_client(std::move(client))
{
}

QCoro::Task<PaginatedResult<ScanHistoryRecord>> ProductScanHistoryBloc::getPage(
    QString search, qint64 page)
{
    Q_UNUSED(search);
    co_return co_await m_client->getScanHistory(page);
}

} // namespace zqv

#include "moc_product_scan_history_bloc.cpp"
