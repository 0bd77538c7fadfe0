/*
 * Pairs a vendor's id with its name; the table in fields() ties each member to its JSON key, so a
 * new member needs a row there too.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// A vendor: a retail source of product offers.
struct DrugProductVendor {
    qint64 id = 0;
    QString name;

    bool operator==(const DrugProductVendor&) const = default;
    static constexpr const char* typeName = "DrugProductVendor";
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("id", "id", &DrugProductVendor::id),
            field("name", "name", &DrugProductVendor::name),
        };
        return table;
    }
};

} // namespace zqv
