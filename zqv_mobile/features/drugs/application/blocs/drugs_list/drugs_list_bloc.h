#pragma once

#include "core/blocs/paginated_list/paginated_list_bloc.h"
#include "features/drugs/data/models/drug_list/drug_list.h"

namespace zqv {

class DrugsClient;

/// The drug catalogue, 25 rows to a page, for the term of the search holder it follows;
/// with an empty term it stays (or goes back) in `initial` and asks nothing.
class DrugsListBloc : ZQV_HOLDER_BASE(zqv::PaginatedListBlocBase, PaginatedListBloc<DrugList>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the service locator")

public:
    static constexpr qint64 pageSize = 25;

    /// `client` outlives the holder; `searchBloc` is followed until close().
    DrugsListBloc(DrugsClient& client, SearchBloc* searchBloc);

    QCoro::Task<PaginatedResult<DrugList>> getPage(QString search, qint64 page = 1) override;

private:
    DrugsClient& m_client;
};

} // namespace zqv
