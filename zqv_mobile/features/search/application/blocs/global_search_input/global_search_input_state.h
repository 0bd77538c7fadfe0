#pragma once

#include "core/models/value_record.h"
#include "features/search/data/enums/global_search_mode.h"

namespace zqv {

/// The mode of the global search. The term itself lives in the screen's SearchBloc;
/// `searchTerm` stays "".
struct GlobalSearchInputState {
    QString searchTerm;
    GlobalSearchMode mode = GlobalSearchMode::drug;

    ZQV_RECORD(GlobalSearchInputState)
    ZQV_FIELDS(field("searchTerm", nullptr, &GlobalSearchInputState::searchTerm),
        field("mode", nullptr, &GlobalSearchInputState::mode))
};

} // namespace zqv
