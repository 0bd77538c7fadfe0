#pragma once

#include "core/blocs/paginated_list/paginated_list_bloc.h"
#include "features/drugs/data/models/drug_product/drug_product.h"

#include <QPointer>

namespace zqv {

class DrugProductsClient;
class DrugVendorsBloc;

/// The products of one drug, 25 to a page, of the vendor picked in the followed
/// DrugVendorsBloc (all vendors while none is picked). Each change of the pick to "All" or a
/// vendor loads page 1 again; the shop tab loads nothing. The first vendor state asks for
/// "All" once more: the rows show with whichever of the two answers comes first.
class DrugProductListBloc
    : ZQV_HOLDER_BASE(zqv::PaginatedListBlocBase, PaginatedListBloc<DrugProduct>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the service locator")

public:
    /// `vendors` is followed, not owned.
    DrugProductListBloc(
        qint64 drugId, std::shared_ptr<DrugProductsClient> client, DrugVendorsBloc* vendors);

    qint64 drugId() const { return m_drugId; }

    QCoro::Task<PaginatedResult<DrugProduct>> getPage(QString search, qint64 page = 1) override;
    /// The picked vendor's id, or "all".
    std::optional<QString> refreshQuery() const override;

private:
    std::optional<qint64> vendorId() const;

    qint64 m_drugId;
    std::shared_ptr<DrugProductsClient> m_client;
    QPointer<DrugVendorsBloc> m_vendors;
};

} // namespace zqv
