#pragma once

#include "core/blocs/paginated_list/paginated_list_bloc.h"
#include "features/diseases/data/models/disease_list/disease_list_model.h"

#include <memory>

namespace zqv {

class DiseaseClient;

/// The disease catalogue, 25 rows a page, for the term of the search holder it follows.
class DiseaseListBloc
    : ZQV_HOLDER_BASE(zqv::PaginatedListBlocBase, PaginatedListBloc<DiseaseListModel>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its screen")

public:
    /// `searchBloc` (not owned, may be null) is followed until close(); with
    /// `showResultsWhenFilterEmpty` false an empty term lists nothing.
    DiseaseListBloc(std::shared_ptr<DiseaseClient> client, SearchBloc* searchBloc,
        bool showResultsWhenFilterEmpty);

    QCoro::Task<PaginatedResult<DiseaseListModel>> getPage(QString search, qint64 page) override;

private:
    std::shared_ptr<DiseaseClient> m_client;
};

} // namespace zqv
