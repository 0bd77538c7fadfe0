/*
 * Feeds the disease catalogue to the generic paginated list: the base class receives the search
 * holder and the empty-term rule, while this class only fetches the page it is asked for.
 */
#include "features/diseases/application/blocs/disease_list/disease_list_bloc.h"

#include "features/diseases/data/api/disease_client.h"

namespace zqv {

DiseaseListBloc::DiseaseListBloc(
    std::shared_ptr<DiseaseClient> client, SearchBloc* searchBloc, bool showResultsWhenFilterEmpty)
    : PaginatedListBloc(searchBloc, showResultsWhenFilterEmpty)
    , m_client(std::move(client))
{
}

QCoro::Task<PaginatedResult<DiseaseListModel>> DiseaseListBloc::getPage(QString search, qint64 page)
{
    // The page size is passed explicitly because the client's own default is 10.
    co_return co_await m_client->getAll(std::move(search), page, 25);
}

} // namespace zqv

#include "moc_disease_list_bloc.cpp"
