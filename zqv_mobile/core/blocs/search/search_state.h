#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// The current search term; empty at first.
struct SearchState {
    QString searchTerm;

    ZQV_RECORD(SearchState)
    ZQV_FIELDS(field("searchTerm", nullptr, &SearchState::searchTerm))
};

} // namespace zqv
