#pragma once

#include "core/blocs/bloc.h"
#include "features/drugs/application/blocs/drug_product_details/drug_product_details_event.h"
#include "features/drugs/application/blocs/drug_product_details/drug_product_details_state.h"

#include <QPointer>

namespace zqv {

class DrugProductsClient;
class DrugVendorsBloc;

/// One product as the vendors offer it, for the vendor picked in the followed
/// DrugVendorsBloc. A loaded product is loaded again on each change of the pick to "All" or
/// a vendor; a change while a load runs is not applied.
class DrugProductDetailsBloc
    : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<DrugProductDetailsEvent, DrugProductDetailsState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the service locator")

public:
    /// `vendors` is followed, not owned.
    DrugProductDetailsBloc(std::shared_ptr<DrugProductsClient> client, DrugVendorsBloc* vendors);

private:
    QCoro::Task<void> loadById(QString upc, std::optional<qint64> drugId);

    std::shared_ptr<DrugProductsClient> m_client;
    QPointer<DrugVendorsBloc> m_vendors;
};

} // namespace zqv
