#pragma once

#include "core/models/value_record.h"
#include "features/watchlists/application/inputs/watchlist_name_input.h"
#include "features/watchlists/data/models/watchlist_item/watchlist_item.h"

namespace zqv {

/// The create or edit form of one watchlist.
struct WatchlistCreateUpdateState {
    /// None while a new watchlist is being created; set while one is edited and once a
    /// creation has succeeded.
    std::optional<qint64> watchlistId;
    /// An addition or removal of a product is running.
    bool isLoading = false;
    WatchlistNameInput name;
    /// The products in the order shown.
    QList<WatchlistItem> items;
    FormStatus status = FormStatus::pure;
    /// The name as last loaded or saved; a name that differs is an unsaved change.
    QString oldName;

    ZQV_RECORD(WatchlistCreateUpdateState)
    ZQV_FIELDS(field("watchlistId", nullptr, &WatchlistCreateUpdateState::watchlistId),
        field("isLoading", nullptr, &WatchlistCreateUpdateState::isLoading),
        field("name", nullptr, &WatchlistCreateUpdateState::name),
        field("items", nullptr, &WatchlistCreateUpdateState::items),
        field("status", nullptr, &WatchlistCreateUpdateState::status),
        field("oldName", nullptr, &WatchlistCreateUpdateState::oldName))
};

} // namespace zqv
