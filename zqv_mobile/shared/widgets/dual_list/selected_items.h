#pragma once

#include <QList>
#include <QSet>

namespace zqv {

/// The ticked items of one side of a dual list: a set of items compared by their own
/// equality and hash. Each operation says whether it changed anything, so a notifier on top
/// announces only real changes.
template <typename T> class SelectedItems {
public:
    bool select(const T& item)
    {
        if (m_items.contains(item))
            return false;
        m_items.insert(item);
        return true;
    }
    bool unselect(const T& item) { return m_items.remove(item); }
    /// Ticks or unticks, as a check box does.
    bool setSelected(const T& item, bool selected)
    {
        return selected ? select(item) : unselect(item);
    }
    bool toggle(const T& item) { return setSelected(item, !contains(item)); }
    bool reset()
    {
        if (m_items.isEmpty())
            return false;
        m_items.clear();
        return true;
    }

    bool contains(const T& item) const { return m_items.contains(item); }
    bool isEmpty() const { return m_items.isEmpty(); }
    qsizetype size() const { return m_items.size(); }
    /// The ticked items, in no particular order.
    QList<T> items() const { return m_items.values(); }

    /// What an arrow does: hands over the ticked items and clears the ticks. Items that have
    /// left the side's list meanwhile are handed over too; the caller's move ignores them.
    QList<T> take()
    {
        QList<T> taken = items();
        m_items.clear();
        return taken;
    }

private:
    QSet<T> m_items;
};

} // namespace zqv
