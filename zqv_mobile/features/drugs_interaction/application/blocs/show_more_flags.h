#pragma once

#include <QList>
#include <optional>

namespace zqv {

/// The flags with the one at `index` inverted; none when there is no such row.
inline std::optional<QList<bool>> toggledFlag(QList<bool> flags, qint64 index)
{
    if (index < 0 || index >= flags.size())
        return std::nullopt;
    flags[index] = !flags[index];
    return flags;
}

} // namespace zqv
