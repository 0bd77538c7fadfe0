#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// The account page has nothing to show beyond its fixed texts.
struct DeleteAccountPageState {
    bool operator==(const DeleteAccountPageState&) const = default;
    static constexpr const char* typeName = "DeleteAccountPageState";
    static const auto& fields()
    {
        static const auto table = std::tuple{};
        return table;
    }
};

} // namespace zqv
