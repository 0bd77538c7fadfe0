/*
 * Defines the two requests a paged list takes, as a variant over the item type T. Neither case has
 * fields, so a request never says which page number is meant.
 */
#pragma once

#include "core/models/generic_name.h"
#include "core/models/value_record.h"

namespace zqv {

// Wraps the name in a type so that both cases can pass it to GenericName as a template argument.
struct PaginatedListEventName {
    static constexpr std::string_view name = "PaginatedListEvent";
};

/// Load page 1 again.
template <class T> struct PaginatedListRefreshRequested {
    ZQV_NAMED_SUM_CASE(PaginatedListRefreshRequested, "_RefreshRequested",
        (GenericName<PaginatedListEventName, T>::value), "refreshRequested")
    ZQV_FIELDS()
};

/// Load the page after the last one loaded.
template <class T> struct PaginatedListNextPageRequested {
    ZQV_NAMED_SUM_CASE(PaginatedListNextPageRequested, "_NextPageRequested",
        (GenericName<PaginatedListEventName, T>::value), "nextRequested")
    ZQV_FIELDS()
};

template <class T>
using PaginatedListEvent
    = std::variant<PaginatedListRefreshRequested<T>, PaginatedListNextPageRequested<T>>;

} // namespace zqv
