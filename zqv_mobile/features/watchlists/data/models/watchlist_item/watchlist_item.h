#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// One product in a watchlist, known by its barcode.
struct WatchlistItem {
    /// The item's own id (used to remove it), not a product or drug id.
    qint64 id = 0;
    qint64 displayOrder = 0;
    QString upc;
    /// None when the product has no catalogue drug.
    std::optional<qint64> drugId;
    QString name;

    bool operator==(const WatchlistItem&) const = default;
    static constexpr const char* typeName = "WatchlistItem";
    static const auto& fields()
    {
        using M = WatchlistItem;
        static const auto table = std::tuple {
            field("id", "id", &M::id),
            field("displayOrder", "display_order", &M::displayOrder),
            field("upc", "upc", &M::upc),
            field("drugId", "drug_id", &M::drugId),
            field("name", "name", &M::name),
        };
        return table;
    }
};

} // namespace zqv
