/*
 * Carries a typed search term to the search holder, as a variant with a single case.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// The user typed `term`.
struct SearchEventSearch {
    QString term;

    ZQV_NAMED_SUM_CASE(SearchEventSearch, "_Search", "SearchEvent", "search")
    ZQV_FIELDS(field("term", nullptr, &SearchEventSearch::term))
};

using SearchEvent = std::variant<SearchEventSearch>;

} // namespace zqv
