#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// The user typed `term`.
struct SearchEventSearch {
    QString term;

    bool operator==(const SearchEventSearch&) const = default;
    static constexpr const char* typeName = "_Search";
    static constexpr const char* sumName = "SearchEvent";
    static constexpr const char* caseName = "search";
    static const auto& fields()
    {
        static const auto table = std::tuple { field("term", nullptr, &SearchEventSearch::term) };
        return table;
    }
};

using SearchEvent = std::variant<SearchEventSearch>;

} // namespace zqv
