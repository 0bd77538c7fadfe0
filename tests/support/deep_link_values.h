#pragma once

#include "core/blocs/deep_link/deep_link_state.h"

namespace zqv::test {

/// A deep-link state in its text form's shape, but with the link's secrets written out
/// (the text form itself prints them as ***), so that tests can compare what was parsed.
inline QString withValues(const DeepLinkState& state)
{
    return std::visit(
        overloaded {
            [](const DeepLinkInitial&) { return QStringLiteral("DeepLinkState.initial()"); },
            [](const ForgotPasswordRequested& r) {
                return QStringLiteral("DeepLinkState.forgotPasswordRequested(token: %1, uid: %2)")
                    .arg(r.token, r.uid);
            },
            [](const EmailConfirmationRequested& r) {
                return QStringLiteral("DeepLinkState.emailConfirmationRequested(token: %1)")
                    .arg(r.token);
            } },
        state);
}

} // namespace zqv::test
