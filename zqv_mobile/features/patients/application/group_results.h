#pragma once

#include <QList>
#include <algorithm>
#include <type_traits>
#include <utility>

namespace zqv {

/// The rows grouped by `keyOf`: one group per distinct key in the order of its first
/// appearance, each holding its rows in their order.
template <class Row, class KeyOf> auto groupResults(const QList<Row>& rows, KeyOf keyOf)
{
    using Key = std::decay_t<decltype(keyOf(rows.first()))>;
    QList<std::pair<Key, QList<Row>>> groups;
    for (const Row& row : rows) {
        const Key key = keyOf(row);
        auto group = std::find_if(
            groups.begin(), groups.end(), [&](const auto& g) { return g.first == key; });
        if (group == groups.end())
            groups.append({ key, { row } });
        else
            group->second.append(row);
    }
    return groups;
}

} // namespace zqv
