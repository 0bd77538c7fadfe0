#pragma once

#include "core/blocs/bloc.h"
#include "features/drugs/application/blocs/drug_vendors/drug_vendors_event.h"
#include "features/drugs/application/blocs/drug_vendors/drug_vendors_state.h"

#include <functional>
#include <optional>

namespace zqv {

class DrugProductsClient;

/// The id of the shop tab, which lists shop searches instead of products.
inline constexpr qint64 otherVendorId = -1;

/// The vendors of the product screens and the vendor the user picked. The product list and
/// the product's details follow the pick through `listenVendorId`.
class DrugVendorsBloc : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<DrugVendorsEvent, DrugVendorsState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the service locator")

public:
    explicit DrugVendorsBloc(std::shared_ptr<DrugProductsClient> client);

    /// The id of the picked vendor (none for "All") of every state emitted from now on,
    /// each value passed on only when it differs from the one passed before it; the first
    /// always passes. The state current at the call is not delivered.
    Subscription listenVendorId(std::function<void(std::optional<qint64>)> listener);

    /// The picked vendor's id, or none.
    std::optional<qint64> selectedVendorId() const;

private:
    QCoro::Task<void> refreshRequested();

    std::shared_ptr<DrugProductsClient> m_client;
};

/// Whether a change of vendor to `vendorId` asks for products again: "All" or a real
/// vendor does, the shop tab does not.
bool asksForProducts(std::optional<qint64> vendorId);

} // namespace zqv
