#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// A patient's note on a product. It is read from "note"; saving sends it as "drugNote".
struct ProductNote {
    qint64 id = 0;
    QString note;

    bool operator==(const ProductNote&) const = default;
    static constexpr const char* typeName = "ProductNote";
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("id", "id", &ProductNote::id),
            field("note", "note", &ProductNote::note),
        };
        return table;
    }
};

} // namespace zqv
