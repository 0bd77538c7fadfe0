/*
 * Registers the watchlists' REST client and the factories of the state holders that use it. Each
 * factory resolves WatchlistsClient when a holder is made, not at registration, and takes from its
 * caller what the holder is about: a patient id, a watchlist id, a UPC or another holder. The
 * create/update and manage holders are built on a WatchlistListBloc, so a screen has to make that
 * one first.
 */
#include "features/watchlists/watchlists_entries.h"

#include "core/di/core_entries.h"
#include "core/di/qml_holders.h"
#include "features/drugs/data/api/drugs_client.h"
#include "features/watchlists/application/blocs/add_item_to_watchlist/add_item_to_watchlist_bloc.h"
#include "features/watchlists/application/blocs/watchlist_create_update/watchlist_create_update_bloc.h"
#include "features/watchlists/application/blocs/watchlist_item_list/watchlist_item_list_bloc.h"
#include "features/watchlists/application/blocs/watchlist_list/watchlist_list_bloc.h"
#include "features/watchlists/application/blocs/watchlist_manage/watchlist_manage_bloc.h"
#include "features/watchlists/data/api/watchlists_client.h"

namespace zqv {

using L = ServiceLocator;

void registerWatchlistsClient(ServiceLocator& l)
{
    registerRestClient<WatchlistsClient, WatchlistsClientImpl>(l);
}

void registerWatchlistListBloc(ServiceLocator& l)
{
    registerHolderFactoryParam<WatchlistListBloc, qint64>(l, [](L& l, qint64 patientId) {
        return own(new WatchlistListBloc(patientId, l.get<WatchlistsClient>()));
    });
}

void registerWatchlistCreateUpdateBloc(ServiceLocator& l)
{
    registerHolderFactoryParam<WatchlistCreateUpdateBloc, HolderPtr<WatchlistListBloc>>(
        l, [](L& l, HolderPtr<WatchlistListBloc> list) {
            // The patient id is read from the list holder instead of being passed separately, so
            // the two can't disagree about the patient. `list` is dereferenced here and therefore
            // must not be null.
            return own(new WatchlistCreateUpdateBloc(
                l.get<WatchlistsClient>(), l.get<DrugsClient>(), list.get(), list->patientId()));
        });
}

void registerWatchlistManageBloc(ServiceLocator& l)
{
    registerHolderFactoryParam<WatchlistManageBloc, HolderPtr<WatchlistListBloc>>(
        l, [](L& l, HolderPtr<WatchlistListBloc> list) {
            return own(
                new WatchlistManageBloc(l.get<WatchlistsClient>(), list.get(), list->patientId()));
        });
}

void registerWatchlistItemListBloc(ServiceLocator& l)
{
    // Both parameters are qint64, so the compiler can't catch swapped ids: the patient id comes
    // first, then the watchlist id.
    registerHolderFactoryParam<WatchlistItemListBloc, qint64, qint64>(
        l, [](L& l, qint64 patientId, qint64 watchlistId) {
            return own(
                new WatchlistItemListBloc(l.get<WatchlistsClient>(), patientId, watchlistId));
        });
}

void registerAddItemToWatchlistBloc(ServiceLocator& l)
{
    registerHolderFactoryParam<AddItemToWatchlistBloc, qint64, QString>(
        l, [](L& l, qint64 patientId, QString upc) {
            return own(
                new AddItemToWatchlistBloc(l.get<WatchlistsClient>(), patientId, std::move(upc)));
        });
}

} // namespace zqv
