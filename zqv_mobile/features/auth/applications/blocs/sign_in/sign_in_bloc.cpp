/*
 * Drives the sign-in form from typed text to a session. Edits recompute the status from both
 * inputs, and submit reads that status to decide between a hint for the user and a login request.
 * A login's result is handed to the auth holder before the form reports success. Handlers that
 * wait for the back end take the current state afresh before they emit.
 */
#include "features/auth/applications/blocs/sign_in/sign_in_bloc.h"

#include "core/errors/future_extensions.h"
#include "features/auth/applications/blocs/auth/auth_bloc.h"
#include "features/auth/applications/form_messages.h"
#include "features/auth/data/api/auth_client.h"

namespace zqv {

SignInBloc::SignInBloc(AuthBloc* authBloc, std::shared_ptr<AuthClient> client)
    : Bloc(SignInState {})
    , m_authBloc(authBloc)
    , m_client(std::move(client))
{
    on<SignInEmailChange>([this](SignInEmailChange e, SignInState s) {
        return _emailChange(std::move(e), std::move(s));
    });
    on<SignInPasswordChange>([this](SignInPasswordChange e, SignInState s) {
        return _passwordChange(std::move(e), std::move(s));
    });
    on<SignInResetResultMessage>([this](SignInResetResultMessage, SignInState s) {
        return _resetResultMessage(std::move(s));
    });
    on<SignInResendVerifiactionEmail>([this](SignInResendVerifiactionEmail, SignInState s) {
        return _resendVerifiactionEmail(std::move(s));
    });
    on<SignInSubmit>([this](SignInSubmit, SignInState s) { return _submit(std::move(s)); });
}

QCoro::Task<void> SignInBloc::_emailChange(SignInEmailChange event, SignInState seen)
{
    seen.email = EmailInput::dirty(event.email);
    // Pure inputs count too: with a valid e-mail typed and the password untouched, the form is not
    // pure, the empty password reports an error, and the status is `invalid`.
    seen.status = validateInputs(seen.email, seen.password);
    emit(std::move(seen));
    co_return;
}

QCoro::Task<void> SignInBloc::_passwordChange(SignInPasswordChange event, SignInState seen)
{
    seen.password = PasswordInput::dirty(event.password);
    seen.status = validateInputs(seen.email, seen.password);
    emit(std::move(seen));
    co_return;
}

QCoro::Task<void> SignInBloc::_resetResultMessage(SignInState seen)
{
    seen.resultMessage.reset();
    emit(std::move(seen));
    co_return;
}

QCoro::Task<void> SignInBloc::_resendVerifiactionEmail(SignInState seen)
{
    const Result<QString> sent
        = co_await catchFailure(m_client->resendVerificationEmail(seen.email.value), false);
    // A failed resend leaves the state as it was, with no message.
    if (!sent)
        co_return;
    SignInState next = state();
    next.resultMessage = QStringLiteral("success");
    emit(std::move(next));
}

QCoro::Task<void> SignInBloc::_submit(SignInState seen)
{
    // A failed sign-in still passes this test, so the user can retry without editing.
    if (!passedValidation(seen.status) || seen.status == FormStatus::submissionInProgress) {
        // The order matters: an untouched field asks for all fields first, even when the e-mail
        // typed so far is also malformed.
        if (seen.email.pure || seen.password.pure)
            seen.resultMessage = QStringLiteral("Please provide all required fields.");
        else if (seen.email.status() == InputStatus::invalid)
            seen.resultMessage = QStringLiteral("Please enter valid email");
        else
            seen.resultMessage.reset(); // the empty password shows in its field
        // A submit repeated during a running one drops the text chosen above and leaves the state
        // alone.
        if (seen.status != FormStatus::submissionInProgress)
            emit(std::move(seen));
        co_return;
    }
    seen.status = FormStatus::submissionInProgress;
    emit(seen);

    const Result<AuthResult> signedIn
        = co_await catchFailure(m_client->login(seen.email.value, seen.password.value), false);
    // Fresh state, so edits made during the request survive; only the status and message are
    // replaced.
    SignInState next = state();
    if (signedIn) {
        // The pointer turns null when the auth holder is destroyed; the form then still ends in
        // success.
        if (m_authBloc)
            m_authBloc->add(AuthChanged { *signedIn });
        next.status = FormStatus::submissionSuccess;
        emit(std::move(next));
        co_return;
    }
    next.status = FormStatus::submissionFailure;
    // Emitted by copy, as `next` is used again: the failure status goes out first with the earlier
    // message, then the new text follows.
    emit(next);
    next.resultMessage = formMessageOf(signedIn.error());
    emit(std::move(next));
}

} // namespace zqv

#include "moc_sign_in_bloc.cpp"
