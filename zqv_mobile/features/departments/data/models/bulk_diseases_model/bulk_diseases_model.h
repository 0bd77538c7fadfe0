#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// The diseases of one move between a department's panes, as the bulk endpoints take them.
struct BulkDiseasesModel {
    /// Disease ids, in the order they were moved.
    QList<qint64> disease;

    bool operator==(const BulkDiseasesModel&) const = default;
    static constexpr const char* typeName = "BulkDiseasesModel";
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("disease", "disease", &BulkDiseasesModel::disease),
        };
        return table;
    }
};

} // namespace zqv
