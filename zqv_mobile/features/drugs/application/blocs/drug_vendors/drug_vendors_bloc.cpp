/*
 * Keeps the vendor list and the user's pick in one state and passes changes of the picked id on to
 * other holders. Each handler copies the current state, changes one field and emits the whole, so
 * a refresh keeps the pick and a pick keeps the list.
 */
#include "features/drugs/application/blocs/drug_vendors/drug_vendors_bloc.h"

#include "core/errors/future_extensions.h"
#include "features/drugs/data/api/drug_products_client.h"

namespace zqv {

DrugVendorsBloc::DrugVendorsBloc(std::shared_ptr<DrugProductsClient> client)
    : Bloc(DrugVendorsState {})
    , m_client(std::move(client))
{
    on<DrugVendorsRefreshRequested>(
        [this](DrugVendorsRefreshRequested) { return refreshRequested(); });
    on<DrugVendorsVendorSelected>([this](DrugVendorsVendorSelected e) -> QCoro::Task<void> {
        DrugVendorsState next = state();
        next.selectedVendor = std::move(e.vendor);
        emit(std::move(next));
        co_return;
    });
}

QCoro::Task<void> DrugVendorsBloc::refreshRequested()
{
    // A failure has been shown; the followers still hear of a state and load all vendors.
    const auto vendors = co_await catchFailure(m_client->getVendors());
    // Copied after the wait, so a pick made while the vendors were being fetched is not
    // overwritten.
    DrugVendorsState next = state();
    next.vendors = vendors ? *vendors : QList<DrugProductVendor> {};
    emit(std::move(next));
}

std::optional<qint64> DrugVendorsBloc::selectedVendorId() const
{
    const auto& selected = state().selectedVendor;
    return selected ? std::optional<qint64>(selected->id) : std::nullopt;
}

Subscription DrugVendorsBloc::listenVendorId(std::function<void(std::optional<qint64>)> listener)
{
    // The outer optional is empty until something was passed on; the inner one is empty for "All".
    // States with none, none, 5, 5, -1 thus reach the listener as none, 5, -1.
    auto last = std::make_shared<std::optional<std::optional<qint64>>>();
    return listen([listener = std::move(listener), last](const DrugVendorsState& s) {
        const std::optional<qint64> id
            = s.selectedVendor ? std::optional<qint64>(s.selectedVendor->id) : std::nullopt;
        if (*last && **last == id)
            return;
        *last = id;
        // Called after the id is recorded, so a state emitted from within the listener is compared
        // with this id.
        listener(id);
    });
}

bool asksForProducts(std::optional<qint64> vendorId)
{
    return !vendorId || *vendorId > 0;
}

} // namespace zqv

#include "moc_drug_vendors_bloc.cpp"
