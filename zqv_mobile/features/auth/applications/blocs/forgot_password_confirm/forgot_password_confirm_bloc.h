#pragma once

#include "core/blocs/bloc.h"
#include "features/auth/applications/blocs/forgot_password_confirm/forgot_password_confirm_event.h"
#include "features/auth/applications/blocs/forgot_password_confirm/forgot_password_confirm_state.h"

#include <memory>

namespace zqv {

class AuthClient;

/// Sets the new password of a reset link: the two typed passwords go to the back end with
/// the link's token and user id; the outcome comes back as `resultMessage`.
class ForgotPasswordConfirmBloc
    : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<ForgotPasswordConfirmEvent, ForgotPasswordConfirmState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its screen")

public:
    ForgotPasswordConfirmBloc(std::shared_ptr<AuthClient> client, QString token, QString uid);

private:
    QCoro::Task<void> _onPasswordChanged(
        ForgotPasswordConfirmPasswordChanged event, ForgotPasswordConfirmState seen);
    QCoro::Task<void> _onRepeatPasswordChanged(
        ForgotPasswordConfirmRepeatPasswordChanged event, ForgotPasswordConfirmState seen);
    QCoro::Task<void> _onResetMessage(ForgotPasswordConfirmState seen);
    QCoro::Task<void> _onSubmit(ForgotPasswordConfirmState seen);

    const std::shared_ptr<AuthClient> m_client;
    const QString m_token;
    const QString m_uid;
};

} // namespace zqv
