#pragma once

#include "features/auth/applications/inputs/form_input.h"
#include "features/auth/applications/inputs/form_status.h"

namespace zqv {

/// The name of a watchlist as typed: required, otherwise taken as it stands (blanks
/// included, neither trimmed nor limited in length).
inline std::optional<QString> watchlistNameError(const QString& value)
{
    if (value.isEmpty())
        return QStringLiteral("Watchlist name is required");
    return std::nullopt;
}

/// The name field of the create or edit page.
struct WatchlistNameInput : FormInput<WatchlistNameInput> {
    static constexpr const char* typeName = "WatchlistNameInput";
    static std::optional<QString> validator(const QString& value)
    {
        return watchlistNameError(value);
    }
};

} // namespace zqv
