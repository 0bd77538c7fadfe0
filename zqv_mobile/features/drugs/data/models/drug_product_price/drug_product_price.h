#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// An amount of money.
struct DrugProductPrice {
    std::optional<double> value;
    std::optional<QString> formatted;

    /// "$" and the formatted amount, else "$" and the value in plain decimal digits ("$12.0",
    /// "$100.0" for 1e2), else none.
    std::optional<QString> displayPrice() const
    {
        if (formatted)
            return u'$' + *formatted;
        if (value)
            return u'$' + decimalText(*value);
        return std::nullopt;
    }

    bool operator==(const DrugProductPrice&) const = default;
    static constexpr const char* typeName = "DrugProductPrice";
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("value", "value", &DrugProductPrice::value),
            field("formatted", "formatted", &DrugProductPrice::formatted),
        };
        return table;
    }
};

} // namespace zqv
