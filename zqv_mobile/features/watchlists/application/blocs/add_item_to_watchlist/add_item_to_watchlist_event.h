/*
 * Defines what the dialog can ask of its bloc: load the current watchlists, tick or untick one of
 * them, and save the result.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

struct AddItemToWatchlistInitialized {
    ZQV_EMPTY_SUM_CASE(AddItemToWatchlistInitialized, "AddItemToWatchlistEvent", "initialized")
};

struct AddItemToWatchlistChecked {
    qint64 id = 0;
    // The wanted tick itself, not a toggle, so sending the same event twice leaves the selection
    // as after the first.
    bool isChecked = false;
    ZQV_SUM_CASE(AddItemToWatchlistChecked, "AddItemToWatchlistEvent", "watchlistChecked")
    ZQV_FIELDS(field("id", nullptr, &AddItemToWatchlistChecked::id),
        field("isChecked", nullptr, &AddItemToWatchlistChecked::isChecked))
};

struct AddItemToWatchlistSave {
    ZQV_EMPTY_SUM_CASE(AddItemToWatchlistSave, "AddItemToWatchlistEvent", "save")
};

using AddItemToWatchlistEvent = std::variant<AddItemToWatchlistInitialized,
    AddItemToWatchlistChecked, AddItemToWatchlistSave>;

} // namespace zqv
