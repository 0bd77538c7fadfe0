#pragma once

#include "core/models/value_record.h"
#include "features/drugs/data/models/drug_product/drug_product.h"

namespace zqv {

inline constexpr const char* watchlistCreateUpdateEvent = "WatchlistCreateUpdateEvent";

struct WatchlistLoadRequested {
    qint64 watchlistId = 0;
    ZQV_SUM_CASE(WatchlistLoadRequested, watchlistCreateUpdateEvent, "loadRequested")
    ZQV_FIELDS(field("watchlistId", nullptr, &WatchlistLoadRequested::watchlistId))
};

struct WatchlistFormReset {
    ZQV_EMPTY_SUM_CASE(WatchlistFormReset, watchlistCreateUpdateEvent, "reset")
};

struct WatchlistNameChanged {
    ZQV_TEXT_SUM_CASE(WatchlistNameChanged, watchlistCreateUpdateEvent, "nameChanged", name)
};

/// As a reorderable list reports a drop: `newIndex` counts the dragged row's old place.
struct WatchlistItemsReordered {
    qint64 oldIndex = 0;
    qint64 newIndex = 0;
    ZQV_SUM_CASE(WatchlistItemsReordered, watchlistCreateUpdateEvent, "reordered")
    ZQV_FIELDS(field("oldIndex", nullptr, &WatchlistItemsReordered::oldIndex),
        field("newIndex", nullptr, &WatchlistItemsReordered::newIndex))
};

struct WatchlistSaveOrder {
    qint64 watchlistId = 0;
    ZQV_SUM_CASE(WatchlistSaveOrder, watchlistCreateUpdateEvent, "saveOrder")
    ZQV_FIELDS(field("watchlistId", nullptr, &WatchlistSaveOrder::watchlistId))
};

struct WatchlistSubmit {
    ZQV_EMPTY_SUM_CASE(WatchlistSubmit, watchlistCreateUpdateEvent, "submit")
};

/// A catalogue product picked to join the watchlist.
struct WatchlistSymbolAdded {
    DrugProduct drug;
    ZQV_SUM_CASE(WatchlistSymbolAdded, watchlistCreateUpdateEvent, "symbolAdded")
    ZQV_FIELDS(field("drug", nullptr, &WatchlistSymbolAdded::drug))
};

/// A scanned product's code.
struct WatchlistSymbolAddedByUpc {
    ZQV_TEXT_SUM_CASE(
        WatchlistSymbolAddedByUpc, watchlistCreateUpdateEvent, "symbolAddedByUpc", upc)
};

/// `drugId` is the id of the watchlist item to remove (an item id, not a drug id).
struct WatchlistSymbolRemoved {
    qint64 drugId = 0;
    ZQV_SUM_CASE(WatchlistSymbolRemoved, watchlistCreateUpdateEvent, "symbolRemoved")
    ZQV_FIELDS(field("drugId", nullptr, &WatchlistSymbolRemoved::drugId))
};

using WatchlistCreateUpdateEvent = std::variant<WatchlistLoadRequested, WatchlistFormReset,
    WatchlistNameChanged, WatchlistItemsReordered, WatchlistSaveOrder, WatchlistSubmit,
    WatchlistSymbolAdded, WatchlistSymbolAddedByUpc, WatchlistSymbolRemoved>;

} // namespace zqv
