/*
 * Defines the dialog's two states. Only the loaded one has a selection, so code must check for
 * that case before it reads or changes ticks.
 */
#pragma once

#include "core/models/value_record.h"
#include "features/watchlists/application/blocs/add_item_to_watchlist/watchlist_selection.h"

namespace zqv {

struct AddItemToWatchlistInitial {
    ZQV_EMPTY_SUM_CASE(AddItemToWatchlistInitial, "AddItemToWatchlistState", "initial")
};

struct AddItemToWatchlistLoaded {
    WatchlistSelection watchlistSelection;
    ZQV_SUM_CASE(AddItemToWatchlistLoaded, "AddItemToWatchlistState", "loaded")
    ZQV_FIELDS(field("watchlistSelection", nullptr, &AddItemToWatchlistLoaded::watchlistSelection))
};

using AddItemToWatchlistState = std::variant<AddItemToWatchlistInitial, AddItemToWatchlistLoaded>;

} // namespace zqv
