#pragma once

#include <QList>
#include <optional>
#include <variant>

namespace zqv {

/// The flags with the one at `index` inverted; none when there is no such row.
inline std::optional<QList<bool>> toggledFlag(QList<bool> flags, qint64 index)
{
    if (index < 0 || index >= flags.size())
        return std::nullopt;
    flags[index] = !flags[index];
    return flags;
}

/// What `showMore` does in both result holders: `state` with the flag of row `index`
/// inverted when it is the loaded case `Loaded` and has that row; none otherwise.
template <class Loaded, class State>
std::optional<State> withShowMoreToggled(State state, qint64 index)
{
    auto* loaded = std::get_if<Loaded>(&state);
    if (!loaded)
        return std::nullopt;
    auto flags = toggledFlag(std::move(loaded->drugsInteractionsShowMore), index);
    if (!flags)
        return std::nullopt;
    loaded->drugsInteractionsShowMore = std::move(*flags);
    return state;
}

} // namespace zqv
