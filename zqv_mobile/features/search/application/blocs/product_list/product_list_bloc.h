#pragma once

#include "core/blocs/paginated_list/paginated_list_bloc.h"
#include "features/drugs/data/models/drug_product/drug_product.h"

#include <memory>

namespace zqv {

class DrugProductsClient;

/// The catalogue's products whose name or code holds the term of a search holder, 25 to a
/// page; while the term is empty it stays `initial` and asks nothing.
class ProductListBloc
    : ZQV_HOLDER_BASE(zqv::PaginatedListBlocBase, PaginatedListBloc<DrugProduct>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its screen")

public:
    /// `searchBloc` (not owned) gives the term and is followed until close().
    ProductListBloc(std::shared_ptr<DrugProductsClient> client, SearchBloc* searchBloc);

    QCoro::Task<PaginatedResult<DrugProduct>> getPage(QString search, qint64 page) override;

private:
    std::shared_ptr<DrugProductsClient> m_client;
};

} // namespace zqv
