#pragma once

#include "core/blocs/bloc.h"
#include "features/auth/applications/blocs/sign_in/sign_in_event.h"
#include "features/auth/applications/blocs/sign_in/sign_in_state.h"

#include <QPointer>
#include <memory>

namespace zqv {

class AuthBloc;
class AuthClient;

/// The sign-in form. A successful sign-in goes to `AuthBloc`, whose new state switches the
/// root page; refusals come back as `resultMessage` with the back end's messages.
class SignInBloc : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<SignInEvent, SignInState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the service locator for its screen")

public:
    SignInBloc(AuthBloc* authBloc, std::shared_ptr<AuthClient> client);

private:
    QCoro::Task<void> _emailChange(SignInEmailChange event, SignInState seen);
    QCoro::Task<void> _passwordChange(SignInPasswordChange event, SignInState seen);
    QCoro::Task<void> _resetResultMessage(SignInState seen);
    QCoro::Task<void> _resendVerifiactionEmail(SignInState seen);
    QCoro::Task<void> _submit(SignInState seen);

    QPointer<AuthBloc> m_authBloc;
    std::shared_ptr<AuthClient> m_client;
};

} // namespace zqv
