#pragma once

#include "shared/widgets/dual_list/selected_items.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace zqv {

/// An item from QML as a set member: compared with QVariant's equality (JS objects and
/// arrays by their contents, QObjects by identity) and hashed by their canonical JSON.
class SelectionKey {
public:
    SelectionKey() = default;
    explicit SelectionKey(const QVariant& value);

    const QVariant& value() const { return m_value; }
    size_t hash() const { return m_hash; }
    bool operator==(const SelectionKey& other) const
    {
        return m_hash == other.m_hash && m_value == other.m_value;
    }

private:
    QVariant m_value;
    size_t m_hash = 0;
};

inline size_t qHash(const SelectionKey& key, size_t seed = 0)
{
    return key.hash() ^ seed;
}

/// The selection of one side of `DualList`, as QML sees it. `revision` changes on every
/// change, so a binding that reads it and `contains` follows the selection.
class SelectedItemsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY changed FINAL)
    Q_PROPERTY(int revision READ revision NOTIFY changed FINAL)

public:
    explicit SelectedItemsModel(QObject* parent = nullptr);

    int count() const { return int(m_items.size()); }
    int revision() const { return m_revision; }

    Q_INVOKABLE bool contains(const QVariant& item) const;
    Q_INVOKABLE void select(const QVariant& item);
    Q_INVOKABLE void unselect(const QVariant& item);
    Q_INVOKABLE void setSelected(const QVariant& item, bool selected);
    Q_INVOKABLE void toggle(const QVariant& item);
    Q_INVOKABLE void reset();
    /// The ticked items, in no particular order.
    Q_INVOKABLE QVariantList items() const;
    /// Hands over the ticked items and clears the selection.
    Q_INVOKABLE QVariantList take();

Q_SIGNALS:
    void changed();

private:
    void notifyIf(bool changedNow);

    SelectedItems<SelectionKey> m_items;
    int m_revision = 0;
};

} // namespace zqv
