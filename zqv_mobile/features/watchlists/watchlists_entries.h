#pragma once

#include "core/di/service_locator.h"

namespace zqv {

// The locator entries of the watchlists; the composition root (di_config.cpp) calls them in the
// registration order. The holders are made by the screens that use them, one per screen: a
// shared one would carry one patient's watchlists over to the next.
void registerWatchlistsClient(ServiceLocator& l);
/// (patient id)
void registerWatchlistListBloc(ServiceLocator& l);
/// (the screen's WatchlistListBloc)
void registerWatchlistCreateUpdateBloc(ServiceLocator& l);
/// (the screen's WatchlistListBloc)
void registerWatchlistManageBloc(ServiceLocator& l);
/// (patient id, watchlist id)
void registerWatchlistItemListBloc(ServiceLocator& l);
/// (patient id, the product's UPC)
void registerAddItemToWatchlistBloc(ServiceLocator& l);

} // namespace zqv
