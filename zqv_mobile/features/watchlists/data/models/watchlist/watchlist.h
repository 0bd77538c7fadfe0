#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// One watchlist of a patient.
struct Watchlist {
    qint64 id = 0;
    QString name;
    /// Its position among the patient's watchlists.
    qint64 displayOrder = 0;

    bool operator==(const Watchlist&) const = default;
    static constexpr const char* typeName = "Watchlist";
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("id", "id", &Watchlist::id),
            field("name", "name", &Watchlist::name),
            field("displayOrder", "display_order", &Watchlist::displayOrder),
        };
        return table;
    }
};

} // namespace zqv
