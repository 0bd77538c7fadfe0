#pragma once

// The declarations every value record, state and event repeats, in one place each. A record:
//
//     struct DdiRouteArgs {
//         qint64 drugId = 0;
//         ZQV_RECORD(DdiRouteArgs)
//         ZQV_FIELDS(field("drugId", nullptr, &DdiRouteArgs::drugId))
//     };
//
// A case of a sum type (an event or a state) names its sum and its case instead:
// ZQV_SUM_CASE(SignInSubmit, "SignInEvent", "submit").

/// Value equality and the type name of the text form.
#define ZQV_RECORD(Type) ZQV_NAMED_RECORD(Type, #Type)

/// As ZQV_RECORD, with a type name other than the struct's own.
#define ZQV_NAMED_RECORD(Type, TypeName)                                                           \
    bool operator==(const Type&) const = default;                                                  \
    static constexpr const char* typeName = TypeName;

/// The field table, in the documented order; empty for a record without fields.
#define ZQV_FIELDS(...)                                                                            \
    static const auto& fields()                                                                    \
    {                                                                                              \
        static const auto table = std::tuple { __VA_ARGS__ };                                      \
        return table;                                                                              \
    }

/// The members of a case of a sum type, besides its field table.
#define ZQV_SUM_CASE(Type, Sum, Case) ZQV_NAMED_SUM_CASE(Type, #Type, Sum, Case)

#define ZQV_NAMED_SUM_CASE(Type, TypeName, Sum, Case)                                              \
    ZQV_NAMED_RECORD(Type, TypeName)                                                               \
    static constexpr const char* sumName = Sum;                                                    \
    static constexpr const char* caseName = Case;

/// A case without fields.
#define ZQV_EMPTY_SUM_CASE(Type, Sum, Case)                                                        \
    ZQV_SUM_CASE(Type, Sum, Case)                                                                  \
    ZQV_FIELDS()

/// A case whose one field is the text `member`, as a form's edit events are.
#define ZQV_TEXT_SUM_CASE(Type, Sum, Case, member)                                                 \
    QString member;                                                                                \
    ZQV_SUM_CASE(Type, Sum, Case)                                                                  \
    ZQV_FIELDS(field(#member, nullptr, &Type::member))

/// A case whose one field is the secret text `member` (printed as ***).
#define ZQV_SECRET_TEXT_SUM_CASE(Type, Sum, Case, member)                                          \
    QString member;                                                                                \
    ZQV_SUM_CASE(Type, Sum, Case)                                                                  \
    ZQV_FIELDS(field(#member, nullptr, &Type::member).secretValue())
