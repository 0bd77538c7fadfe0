#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <utility>

namespace zqv {

/// Which watchlists are ticked, by watchlist id, in the order the ids were first set. An id
/// that was never set counts as unticked.
class WatchlistSelection {
public:
    WatchlistSelection() = default;
    /// Every id ticked, in the order given.
    static WatchlistSelection ticked(const QList<qint64>& ids)
    {
        WatchlistSelection selection;
        for (const qint64 id : ids)
            selection.set(id, true);
        return selection;
    }

    void set(qint64 id, bool checked)
    {
        for (auto& entry : m_entries) {
            if (entry.first == id) {
                entry.second = checked;
                return;
            }
        }
        m_entries.append({ id, checked });
    }
    bool isChecked(qint64 id) const
    {
        for (const auto& [entryId, checked] : m_entries) {
            if (entryId == id)
                return checked;
        }
        return false;
    }
    /// The ticked ids in map order.
    QList<qint64> checkedIds() const
    {
        QList<qint64> ids;
        for (const auto& [id, checked] : m_entries) {
            if (checked)
                ids.append(id);
        }
        return ids;
    }

    bool operator==(const WatchlistSelection&) const = default;

    /// "{4: true, 9: false}"
    QString textForm() const
    {
        QStringList parts;
        for (const auto& [id, checked] : m_entries)
            parts.append(QString::number(id) + QStringLiteral(": ")
                + (checked ? QStringLiteral("true") : QStringLiteral("false")));
        return u'{' + parts.join(QStringLiteral(", ")) + u'}';
    }
    /// A map from the id as text to the tick.
    QVariant qmlView() const
    {
        QVariantMap map;
        for (const auto& [id, checked] : m_entries)
            map.insert(QString::number(id), checked);
        return map;
    }

private:
    QList<std::pair<qint64, bool>> m_entries;
};

} // namespace zqv
