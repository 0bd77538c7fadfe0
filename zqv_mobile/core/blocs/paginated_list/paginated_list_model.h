#pragma once

#include <QAbstractListModel>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace zqv {

/// The rows a paged list view shows: one row per loaded item (role `item`, the item's QML
/// view) and, while more can be loaded, one last row with `loaderRow` true that asks for
/// the next page when the view builds it. It changes by rows only: an appended page
/// inserts rows, and whatever differs from the kept prefix is removed; it never resets.
class PaginatedListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by its paged list")
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Role { ItemRole = Qt::UserRole + 1, LoaderRowRole };

    explicit PaginatedListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return rowCount(); }
    /// The item of row `row`, or undefined for the loader row and rows out of range.
    Q_INVOKABLE QVariant get(int row) const;
    bool hasLoaderRow() const { return m_loaderRow; }

    /// Keeps the first `keep` items, replaces the rest by `tail` and sets the loader row.
    void update(qsizetype keep, QVariantList tail, bool loaderRow);

Q_SIGNALS:
    void countChanged();

private:
    QVariantList m_items;
    bool m_loaderRow = false;
};

} // namespace zqv
