#pragma once

#include "core/di/service_locator.h"

namespace zqv {

// The locator entries of the accounts and sign-in feature; the composition root
// (di_config.cpp) calls them in the registration order.
void registerAuthClient(ServiceLocator& l);
void registerAuthStorage(ServiceLocator& l);
void registerAuthBloc(ServiceLocator& l);
void registerSignInBloc(ServiceLocator& l);
void registerCreateAccountBloc(ServiceLocator& l);
void registerForgotPasswordBloc(ServiceLocator& l);
/// Takes the reset link's token and uid.
void registerForgotPasswordConfirmBloc(ServiceLocator& l);
void registerCreatePatientProfileBloc(ServiceLocator& l);

} // namespace zqv
