/*
 * Runs the password-reset form: each edit stores and checks the e-mail address, and a submit sends
 * it and turns the answer into a status and a text. Submitting does no checking of its own, so it
 * depends on the status left by the last edit.
 */
#include "features/auth/applications/blocs/forgot_password/forgot_password_bloc.h"

#include "core/errors/error_services.h"
#include "core/errors/future_extensions.h"
#include "features/auth/applications/form_messages.h"
#include "features/auth/data/api/auth_client.h"

namespace zqv {

ForgotPasswordBloc::ForgotPasswordBloc(std::shared_ptr<AuthClient> client)
    : Bloc(ForgotPasswordState {})
    , m_client(std::move(client))
{
    on<ForgotPasswordEmailChange>([this](ForgotPasswordEmailChange e, ForgotPasswordState s) {
        return _emailChange(std::move(e), std::move(s));
    });
    on<ForgotPasswordSubmit>(
        [this](ForgotPasswordSubmit, ForgotPasswordState s) { return _submit(std::move(s)); });
}

QCoro::Task<void> ForgotPasswordBloc::_emailChange(
    ForgotPasswordEmailChange event, ForgotPasswordState seen)
{
    seen.email = EmailInput::dirty(event.email);
    seen.status = validateInputs(seen.email);
    emit(seen);
    co_return;
}

QCoro::Task<void> ForgotPasswordBloc::_submit(ForgotPasswordState seen)
{
    // The second test stops a repeated submit while a request is under way.
    if (!passedValidation(seen.status) || seen.status == FormStatus::submissionInProgress)
        co_return;
    seen.status = FormStatus::submissionInProgress;
    // Sent out before the request is awaited, so the screen can show the wait and a further submit
    // can see it.
    emit(seen);

    const Result<QString> answer
        = co_await catchFailure(m_client->forgotPassword(seen.email.value));
    // Edits made meanwhile are kept; only the outcome is set.
    ForgotPasswordState next = state();
    if (!answer) {
        next.status = FormStatus::submissionFailure;
        emit(next);
        co_return;
    }
    // An answer that arrived may still lack a readable detail text, which is why success is not
    // set yet.
    const auto detail = detailOfAnswer(*answer);
    if (!detail) {
        // A success we cannot read must not leave the form waiting: say so like any failure.
        if (ErrorHandler* handler = resolveFailureServices().errorHandler)
            handler->handleError(Failure::message(unreadableAnswerText()));
        next.status = FormStatus::submissionFailure;
        emit(next);
        co_return;
    }
    // Text and status go out in one emit, so a listener reacting to the success already finds the
    // text.
    next.resultMessage = *detail;
    next.status = FormStatus::submissionSuccess;
    emit(next);
}

} // namespace zqv

#include "moc_forgot_password_bloc.cpp"
