#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// One row of the drug catalogue and of drug searches.
struct DrugList {
    qint64 id = 0;
    QString name;
    QList<QString> brandNames;

    /// The name with each word capitalised.
    QString displayName() const;

    bool operator==(const DrugList&) const = default;
    static constexpr const char* typeName = "DrugList";
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("id", "id", &DrugList::id),
            field("name", "name", &DrugList::name),
            field("brandNames", "brand_names", &DrugList::brandNames),
        };
        return table;
    }
};

} // namespace zqv
