#pragma once

#include "core/blocs/bloc.h"
#include "features/auth/applications/blocs/forgot_password/forgot_password_event.h"
#include "features/auth/applications/blocs/forgot_password/forgot_password_state.h"

#include <memory>

namespace zqv {

class AuthClient;

/// The password-reset request: one e-mail field; the back end mails the reset link and
/// answers with a confirmation text ("detail") that the screen shows.
class ForgotPasswordBloc
    : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<ForgotPasswordEvent, ForgotPasswordState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its screen")

public:
    explicit ForgotPasswordBloc(std::shared_ptr<AuthClient> client);

private:
    QCoro::Task<void> _emailChange(ForgotPasswordEmailChange event, ForgotPasswordState seen);
    QCoro::Task<void> _submit(ForgotPasswordState seen);

    std::shared_ptr<AuthClient> m_client;
};

} // namespace zqv
