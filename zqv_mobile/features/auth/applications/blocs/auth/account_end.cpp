/*
 * Detects the end of a signed-in account by comparing the account id of each new authentication
 * state with the last one seen.
 */
#include "features/auth/applications/blocs/auth/account_end.h"

#include "features/auth/applications/blocs/auth/auth_bloc.h"

#include <memory>
#include <optional>

namespace zqv {

namespace {

std::optional<qint64> signedInAccountOf(const AuthState& state)
{
    if (const auto* signedIn = std::get_if<AuthAuthenticated>(&state))
        return signedIn->account.id;
    return std::nullopt;
}

} // namespace

void whenAnAccountEnds(AuthBloc& auth, std::function<void()> ended)
{
    auto current = std::make_shared<std::optional<qint64>>(signedInAccountOf(auth.state()));
    auth.keep(auth.listen([current, ended = std::move(ended)](const AuthState& state) {
        const std::optional<qint64> next = signedInAccountOf(state);
        // With ids: 7 to none and 7 to 8 call `ended`; none to 7 and 7 to 7, as after a token
        // refresh, do not.
        if (*current && *current != next)
            ended();
        *current = next;
    }));
}

} // namespace zqv
