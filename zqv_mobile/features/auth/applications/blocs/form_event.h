#pragma once

#include "core/models/value_record.h"

/// The members every case of a form's event or state sum type declares.
#define ZQV_SUM_CASE(Type, Sum, Case)                                                              \
    bool operator==(const Type&) const = default;                                                  \
    static constexpr const char* typeName = #Type;                                                 \
    static constexpr const char* sumName = Sum;                                                    \
    static constexpr const char* caseName = Case;

/// A case without fields.
#define ZQV_EMPTY_SUM_CASE(Type, Sum, Case)                                                        \
    ZQV_SUM_CASE(Type, Sum, Case)                                                                  \
    static const auto& fields()                                                                    \
    {                                                                                              \
        static const auto table = std::tuple {};                                                   \
        return table;                                                                              \
    }

/// A case whose one field is the text `member`, as the form's edit events are.
#define ZQV_TEXT_SUM_CASE(Type, Sum, Case, member)                                                 \
    QString member;                                                                                \
    ZQV_SUM_CASE(Type, Sum, Case)                                                                  \
    static const auto& fields()                                                                    \
    {                                                                                              \
        static const auto table = std::tuple { field(#member, nullptr, &Type::member) };           \
        return table;                                                                              \
    }

/// A case whose one field is the secret text `member` (printed as ***).
#define ZQV_SECRET_TEXT_SUM_CASE(Type, Sum, Case, member)                                          \
    QString member;                                                                                \
    ZQV_SUM_CASE(Type, Sum, Case)                                                                  \
    static const auto& fields()                                                                    \
    {                                                                                              \
        static const auto table                                                                    \
            = std::tuple { field(#member, nullptr, &Type::member).secretValue() };                 \
        return table;                                                                              \
    }
