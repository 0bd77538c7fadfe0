#pragma once

#include "core/models/generic_name.h"
#include "core/models/value_record.h"

namespace zqv {

struct PaginatedListStateName {
    static constexpr std::string_view name = "PaginatedListState";
};

/// Nothing loaded; also the state of a list that needs a search term while it has none.
template <class T> struct PaginatedListInitial {
    ZQV_NAMED_SUM_CASE(PaginatedListInitial, "PaginatedListInitial",
        (GenericName<PaginatedListStateName, T>::value), "initial")
    ZQV_FIELDS()
};

/// Page 1 is being loaded.
template <class T> struct PaginatedListLoading {
    ZQV_NAMED_SUM_CASE(PaginatedListLoading, "PaginatedListLoading",
        (GenericName<PaginatedListStateName, T>::value), "loading")
    ZQV_FIELDS()
};

/// The list to show: every item loaded so far, in the order received.
template <class T> struct PaginatedListLoaded {
    qint64 page = 0; ///< the last page loaded, from 1
    qint64 count = 0; ///< the total reported by the last page received
    QList<T> data;

    ZQV_NAMED_SUM_CASE(PaginatedListLoaded, "PaginatedListLoaded",
        (GenericName<PaginatedListStateName, T>::value), "loaded")
    ZQV_FIELDS(field("page", nullptr, &PaginatedListLoaded::page),
        field("count", nullptr, &PaginatedListLoaded::count),
        field("data", nullptr, &PaginatedListLoaded::data))
};

template <class T>
using PaginatedListState
    = std::variant<PaginatedListInitial<T>, PaginatedListLoading<T>, PaginatedListLoaded<T>>;

/// True only for a loaded state holding fewer items than the listing's total.
template <class T> bool canLoadMore(const PaginatedListState<T>& state)
{
    const auto* loaded = std::get_if<PaginatedListLoaded<T>>(&state);
    return loaded && loaded->data.size() < loaded->count;
}

} // namespace zqv
