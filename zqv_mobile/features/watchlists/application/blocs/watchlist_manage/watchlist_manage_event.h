/*
 * Defines what the management page can ask of its bloc as one variant, handled by type; the cases
 * carry at most ids, indexes or a text, and the bloc looks up the rows itself.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

struct WatchlistManageStarted {
    ZQV_EMPTY_SUM_CASE(WatchlistManageStarted, "WatchlistManageEvent", "started")
};

struct WatchlistManageDeleted {
    qint64 watchlistId = 0;
    ZQV_SUM_CASE(WatchlistManageDeleted, "WatchlistManageEvent", "watchlistDeleted")
    ZQV_FIELDS(field("watchlistId", nullptr, &WatchlistManageDeleted::watchlistId))
};

/// As a reorderable list reports a drop: `newIndex` counts the dragged row's old place.
struct WatchlistManageReordered {
    qint64 oldIndex = 0;
    // Runs from 0 up to the number of rows: among three rows, 3 drops behind the last one.
    qint64 newIndex = 0;
    ZQV_SUM_CASE(WatchlistManageReordered, "WatchlistManageEvent", "reordered")
    ZQV_FIELDS(field("oldIndex", nullptr, &WatchlistManageReordered::oldIndex),
        field("newIndex", nullptr, &WatchlistManageReordered::newIndex))
};

// Names its row by id, not by place, so it still fits after rows were moved.
struct WatchlistManageNameUpdated {
    QString name;
    qint64 id = 0;
    ZQV_SUM_CASE(WatchlistManageNameUpdated, "WatchlistManageEvent", "updateWatchListName")
    ZQV_FIELDS(field("name", nullptr, &WatchlistManageNameUpdated::name),
        field("id", nullptr, &WatchlistManageNameUpdated::id))
};

/// Save the names and the order, then leave.
struct WatchlistManageSave {
    ZQV_EMPTY_SUM_CASE(WatchlistManageSave, "WatchlistManageEvent", "updateWatchLists")
};

using WatchlistManageEvent = std::variant<WatchlistManageStarted, WatchlistManageDeleted,
    WatchlistManageReordered, WatchlistManageNameUpdated, WatchlistManageSave>;

} // namespace zqv
