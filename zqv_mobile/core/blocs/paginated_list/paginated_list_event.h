#pragma once

#include "core/models/generic_name.h"
#include "core/models/value_record.h"

namespace zqv {

struct PaginatedListEventName {
    static constexpr std::string_view name = "PaginatedListEvent";
};

/// Load page 1 again.
template <class T> struct PaginatedListRefreshRequested {
    bool operator==(const PaginatedListRefreshRequested&) const = default;
    static constexpr const char* typeName = "_RefreshRequested";
    static constexpr const char* sumName = GenericName<PaginatedListEventName, T>::value;
    static constexpr const char* caseName = "refreshRequested";
    static const auto& fields()
    {
        static const auto table = std::tuple {};
        return table;
    }
};

/// Load the page after the last one loaded.
template <class T> struct PaginatedListNextPageRequested {
    bool operator==(const PaginatedListNextPageRequested&) const = default;
    static constexpr const char* typeName = "_NextPageRequested";
    static constexpr const char* sumName = GenericName<PaginatedListEventName, T>::value;
    static constexpr const char* caseName = "nextRequested";
    static const auto& fields()
    {
        static const auto table = std::tuple {};
        return table;
    }
};

template <class T>
using PaginatedListEvent
    = std::variant<PaginatedListRefreshRequested<T>, PaginatedListNextPageRequested<T>>;

} // namespace zqv
