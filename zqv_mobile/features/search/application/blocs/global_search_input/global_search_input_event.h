/*
 * Defines the global search input's single event, which carries the mode to show, and wraps it in
 * a one-case variant that the bloc uses as its event type.
 */
#pragma once

#include "core/models/value_record.h"
#include "features/search/data/enums/global_search_mode.h"

namespace zqv {

/// Show the result list of `mode`.
struct GlobalSearchInputChangeMode {
    GlobalSearchMode mode = GlobalSearchMode::drug;

    ZQV_NAMED_SUM_CASE(
        GlobalSearchInputChangeMode, "_ChangeMode", "GlobalSearchInputEvent", "changeMode")
    ZQV_FIELDS(field("mode", nullptr, &GlobalSearchInputChangeMode::mode))
};

using GlobalSearchInputEvent = std::variant<GlobalSearchInputChangeMode>;

} // namespace zqv
