/*
 * Serves the drug catalogue page by page for the followed search term, handing each page request
 * to the client with the fixed page size.
 */
#include "features/drugs/application/blocs/drugs_list/drugs_list_bloc.h"

#include "features/drugs/data/api/drugs_client.h"

namespace zqv {

DrugsListBloc::DrugsListBloc(DrugsClient& client, SearchBloc* searchBloc)
    : PaginatedListBloc(searchBloc, false)
    , m_client(client)
{
}

QCoro::Task<PaginatedResult<DrugList>> DrugsListBloc::getPage(QString search, qint64 page)
{
    return m_client.getAll(std::move(search), page, pageSize);
}

} // namespace zqv

#include "moc_drugs_list_bloc.cpp"
