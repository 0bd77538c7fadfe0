#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// A therapeutic area, used to filter a patient's drugs.
struct DrugTherapeuticArea {
    qint64 id = 0;
    QString name;

    bool operator==(const DrugTherapeuticArea&) const = default;
    static constexpr const char* typeName = "DrugTherapeuticArea";
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("id", "id", &DrugTherapeuticArea::id),
            field("name", "name", &DrugTherapeuticArea::name),
        };
        return table;
    }
};

} // namespace zqv
