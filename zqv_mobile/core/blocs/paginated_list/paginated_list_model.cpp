/*
 * Keeps loaded items plus an optional loader row that is counted but never stored, so its index
 * equals the number of items. Changes go through update(), which removes the old tail and then
 * inserts the new one.
 */
#include "core/blocs/paginated_list/paginated_list_model.h"

namespace zqv {

PaginatedListModel::PaginatedListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int PaginatedListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_items.size()) + (m_loaderRow ? 1 : 0);
}

QVariant PaginatedListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const bool loader = index.row() >= m_items.size();
    switch (role) {
    case ItemRole:
        return loader ? QVariant() : m_items[index.row()];
    case LoaderRowRole:
        return loader;
    default:
        return {};
    }
}

QHash<int, QByteArray> PaginatedListModel::roleNames() const
{
    return { { ItemRole, "item" }, { LoaderRowRole, "loaderRow" } };
}

QVariant PaginatedListModel::get(int row) const
{
    return row >= 0 && row < m_items.size() ? m_items[row] : QVariant();
}

void PaginatedListModel::update(qsizetype keep, QVariantList tail, bool loaderRow)
{
    const int before = rowCount();
    keep = qBound(qsizetype(0), keep, m_items.size());
    // Also true when all items are kept but a loader row follows them. With 20 items and a loader,
    // keep 20 and a tail of 20 with a loader removes row 20, then inserts rows 20 to 40, giving 41
    // rows.
    if (keep < before) {
        beginRemoveRows({}, int(keep), before - 1);
        m_items.resize(keep);
        m_loaderRow = false;
        endRemoveRows();
    }
    const int after = int(keep + tail.size()) + (loaderRow ? 1 : 0);
    if (after > keep) {
        beginInsertRows({}, int(keep), after - 1);
        m_items.append(std::move(tail));
        m_loaderRow = loaderRow;
        endInsertRows();
    }
    // Swapping rows for equally many others emits no countChanged; views learn of it from the row
    // signals.
    if (rowCount() != before)
        Q_EMIT countChanged();
}

} // namespace zqv

#include "moc_paginated_list_model.cpp"
