#pragma once

#include "core/models/value_record.h"

namespace zqv {

struct DeepLinkInitial {
    bool operator==(const DeepLinkInitial&) const = default;
    static constexpr const char* typeName = "_Initial";
    static constexpr const char* sumName = "DeepLinkState";
    static constexpr const char* caseName = "initial";
    static const auto& fields()
    {
        static const auto table = std::tuple {};
        return table;
    }
};

/// A password-reset link is pending: show the reset confirmation with these. Both are
/// secrets of the link (printed as ***).
struct ForgotPasswordRequested {
    QString token;
    QString uid;
    bool operator==(const ForgotPasswordRequested&) const = default;
    static constexpr const char* typeName = "ForgotPasswordRequested";
    static constexpr const char* sumName = "DeepLinkState";
    static constexpr const char* caseName = "forgotPasswordRequested";
    static const auto& fields()
    {
        static const auto table
            = std::tuple { field("token", nullptr, &ForgotPasswordRequested::token).secretValue(),
                  field("uid", nullptr, &ForgotPasswordRequested::uid).secretValue() };
        return table;
    }
};

/// An e-mail confirmation link is pending; `token` is the confirmation key (printed as ***).
struct EmailConfirmationRequested {
    QString token;
    bool operator==(const EmailConfirmationRequested&) const = default;
    static constexpr const char* typeName = "EmailConfirmationRequested";
    static constexpr const char* sumName = "DeepLinkState";
    static constexpr const char* caseName = "emailConfirmationRequested";
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("token", nullptr, &EmailConfirmationRequested::token).secretValue()
        };
        return table;
    }
};

using DeepLinkState
    = std::variant<DeepLinkInitial, ForgotPasswordRequested, EmailConfirmationRequested>;

} // namespace zqv
