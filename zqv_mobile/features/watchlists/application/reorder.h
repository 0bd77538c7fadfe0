#pragma once

#include <QList>
#include <optional>

namespace zqv {

/// A drop in a reorderable list: the row at `oldIndex` taken out and put back before the
/// row that stood at `newIndex` (which counts the dragged row's old place), as a copy whose
/// `displayOrder` is `newIndex` as reported; no other row's position field changes. None
/// when either index lies outside the list (a drop that cannot be placed changes nothing).
template <class T>
std::optional<QList<T>> reorderedRows(const QList<T>& rows, qint64 oldIndex, qint64 newIndex)
{
    if (oldIndex < 0 || oldIndex >= rows.size() || newIndex < 0 || newIndex > rows.size())
        return std::nullopt;
    QList<T> moved = rows;
    T row = moved.takeAt(oldIndex);
    row.displayOrder = newIndex;
    moved.insert(oldIndex < newIndex ? newIndex - 1 : newIndex, std::move(row));
    return moved;
}

template <class T> QList<qint64> idsOf(const QList<T>& rows)
{
    QList<qint64> ids;
    ids.reserve(rows.size());
    for (const T& row : rows)
        ids.append(row.id);
    return ids;
}

} // namespace zqv
