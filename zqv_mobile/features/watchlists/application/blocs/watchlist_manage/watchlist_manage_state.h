#pragma once

#include "core/models/value_record.h"
#include "features/watchlists/application/inputs/watch_manage_name_input.h"
#include "features/watchlists/data/models/watchlist/watchlist.h"

namespace zqv {

struct WatchlistManageInitial {
    ZQV_EMPTY_SUM_CASE(WatchlistManageInitial, "WatchlistManageState", "initial")
};

/// The changes are being saved.
struct WatchlistManageLoading {
    ZQV_EMPTY_SUM_CASE(WatchlistManageLoading, "WatchlistManageState", "loading")
};

struct WatchlistManageLoaded {
    /// As last received from or saved to the back end.
    QList<Watchlist> originalWatchlists;
    /// The working copy in the order shown, with the local renames and order.
    QList<Watchlist> changedWatchlists;
    /// One per watchlist of `changedWatchlists`, with the same ids.
    QList<WatchManageNameInput> names;
    FormStatus status = FormStatus::pure;

    ZQV_SUM_CASE(WatchlistManageLoaded, "WatchlistManageState", "loaded")
    ZQV_FIELDS(field("originalWatchlists", nullptr, &WatchlistManageLoaded::originalWatchlists),
        field("changedWatchlists", nullptr, &WatchlistManageLoaded::changedWatchlists),
        field("names", nullptr, &WatchlistManageLoaded::names),
        field("status", nullptr, &WatchlistManageLoaded::status))
};

/// A load or a deletion failed.
struct WatchlistManageError {
    ZQV_EMPTY_SUM_CASE(WatchlistManageError, "WatchlistManageState", "error")
};

using WatchlistManageState = std::variant<WatchlistManageInitial, WatchlistManageLoading,
    WatchlistManageLoaded, WatchlistManageError>;

} // namespace zqv
