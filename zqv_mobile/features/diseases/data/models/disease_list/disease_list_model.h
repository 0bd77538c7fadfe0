#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// One row of the disease catalogue, also the disease of a department's lists.
struct DiseaseListModel {
    qint64 id = 0;
    QString name;

    bool operator==(const DiseaseListModel&) const = default;
    static constexpr const char* typeName = "DiseaseListModel";
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("id", "id", &DiseaseListModel::id),
            field("name", "name", &DiseaseListModel::name),
        };
        return table;
    }
};

} // namespace zqv
