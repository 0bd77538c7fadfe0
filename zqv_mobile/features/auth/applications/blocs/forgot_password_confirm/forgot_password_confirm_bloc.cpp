/*
 * Runs the new-password form of a reset link. Handlers registered by event type receive a copy of
 * the state, change it and emit it as the next one. Submit does so twice: it emits the progress,
 * awaits the back end, then emits the outcome on top of whatever the state has become by then.
 */
#include "features/auth/applications/blocs/forgot_password_confirm/forgot_password_confirm_bloc.h"

#include "core/errors/future_extensions.h"
#include "features/auth/applications/form_messages.h"
#include "features/auth/data/api/auth_client.h"

namespace zqv {

namespace {
// Named apart from the other holders' aliases: unity batches share a namespace scope.
using ConfirmState = ForgotPasswordConfirmState;
} // namespace

ForgotPasswordConfirmBloc::ForgotPasswordConfirmBloc(
    std::shared_ptr<AuthClient> client, QString token, QString uid)
    : Bloc(ConfirmState {})
    , m_client(std::move(client))
    , m_token(std::move(token))
    , m_uid(std::move(uid))
{
    on<ForgotPasswordConfirmPasswordChanged>(
        [this](ForgotPasswordConfirmPasswordChanged e, ConfirmState s) {
            return _onPasswordChanged(std::move(e), std::move(s));
        });
    on<ForgotPasswordConfirmRepeatPasswordChanged>(
        [this](ForgotPasswordConfirmRepeatPasswordChanged e, ConfirmState s) {
            return _onRepeatPasswordChanged(std::move(e), std::move(s));
        });
    on<ForgotPasswordConfirmResetMessage>(
        [this](ForgotPasswordConfirmResetMessage, ConfirmState s) {
            return _onResetMessage(std::move(s));
        });
    on<ForgotPasswordConfirmSubmit>(
        [this](ForgotPasswordConfirmSubmit, ConfirmState s) { return _onSubmit(std::move(s)); });
}

QCoro::Task<void> ForgotPasswordConfirmBloc::_onPasswordChanged(
    ForgotPasswordConfirmPasswordChanged event, ConfirmState seen)
{
    seen.password = PasswordInput::dirty(event.password);
    seen.status = validateInputs(seen.password);
    emit(std::move(seen));
    co_return;
}

QCoro::Task<void> ForgotPasswordConfirmBloc::_onRepeatPasswordChanged(
    ForgotPasswordConfirmRepeatPasswordChanged event, ConfirmState seen)
{
    seen.repeatPassword = PasswordInput::dirty(event.repeatPassword);
    seen.status = validateInputs(seen.repeatPassword);
    emit(std::move(seen));
    co_return;
}

QCoro::Task<void> ForgotPasswordConfirmBloc::_onResetMessage(ConfirmState seen)
{
    // Only the text goes; the status stays, so a form that failed can be submitted again without
    // an edit.
    seen.resultMessage.reset();
    emit(std::move(seen));
    co_return;
}

QCoro::Task<void> ForgotPasswordConfirmBloc::_onSubmit(ConfirmState seen)
{
    // The progress status also passes validation, hence the second test, which stops a repeated
    // submit from sending another request.
    if (!passedValidation(seen.status) || seen.status == FormStatus::submissionInProgress)
        co_return;
    seen.status = FormStatus::submissionInProgress;
    emit(seen);

    // The passwords come from the state as it was at submit; edits made while the request runs do
    // not reach it.
    ForgotPasswordConfirmModel model { seen.password.value, seen.repeatPassword.value, m_token,
        m_uid };
    const Result<QString> answer
        = co_await catchFailure(m_client->forgotPasswordConfirm(std::move(model)), false);

    // Read again after the wait: building on `seen` would undo edits or a message reset handled in
    // the meantime.
    ConfirmState next = state();
    if (answer) {
        next.resultMessage = QStringLiteral("Password successfully changed");
        next.status = FormStatus::submissionSuccess;
    } else {
        // When no response came this text is empty, yet the optional is still set, so readers must
        // tell an empty message from an absent one.
        next.resultMessage = formMessageOf(answer.error());
        next.status = FormStatus::submissionFailure;
    }
    emit(next);
}

} // namespace zqv

#include "moc_forgot_password_confirm_bloc.cpp"
