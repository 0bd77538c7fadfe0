#pragma once

#include <functional>

namespace zqv {

class AuthBloc;

/// Calls `ended` each time a signed-in account stops being the signed-in one: at its
/// sign-out, or when another account signs in over it. The watch lasts as long as `auth`.
void whenAnAccountEnds(AuthBloc& auth, std::function<void()> ended);

} // namespace zqv
