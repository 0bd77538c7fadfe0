#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// The current search term; empty at first.
struct SearchState {
    QString searchTerm;

    bool operator==(const SearchState&) const = default;
    static constexpr const char* typeName = "SearchState";
    static const auto& fields()
    {
        static const auto table
            = std::tuple { field("searchTerm", nullptr, &SearchState::searchTerm) };
        return table;
    }
};

} // namespace zqv
