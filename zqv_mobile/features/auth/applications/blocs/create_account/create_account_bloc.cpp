/*
 * Runs the registration form: edits update the state, validation judges it and submission sends it
 * to the back end. Each handler works on a copy of the state and emits the changed copy.
 * Submission relies on the status left by an earlier validation, so CreateAccountValidate has to
 * come before CreateAccountSubmit. Form errors travel in errorMessage, while the outcome of a
 * request travels in resultMessage together with the status.
 */
#include "features/auth/applications/blocs/create_account/create_account_bloc.h"

#include "core/errors/future_extensions.h"
#include "features/auth/applications/form_messages.h"
#include "features/auth/data/api/auth_client.h"

namespace zqv {

CreateAccountBloc::CreateAccountBloc(std::shared_ptr<AuthClient> client)
    : Bloc(CreateAccountState {})
    , m_client(std::move(client))
{
    // Wraps a field setter into a full handler: apply the edit, drop the error message, emit. The
    // status is not touched, so it keeps the result of the last validation until the next one.
    const auto edit = [this](auto apply) {
        return [this, apply](auto event, CreateAccountState seen) -> QCoro::Task<void> {
            apply(seen, event);
            seen.errorMessage.reset();
            emit(std::move(seen));
            co_return;
        };
    };
    on<CreateAccountEmailChange>(edit([](CreateAccountState& s, const CreateAccountEmailChange& e) {
        s.email = EmailInput::dirty(e.email);
    }));
    on<CreateAccountPasswordChange>(
        edit([](CreateAccountState& s, const CreateAccountPasswordChange& e) {
            s.password = PasswordInput::dirty(e.password);
        }));
    on<CreateAccountRepeatPasswordChange>(
        edit([](CreateAccountState& s, const CreateAccountRepeatPasswordChange& e) {
            s.repeatPassword = PasswordInput::dirty(e.repeatPassword);
        }));
    on<CreateAccountFirstNameChanged>(
        edit([](CreateAccountState& s, const CreateAccountFirstNameChanged& e) {
            s.firstName = TextInput::dirty(e.firstName);
        }));
    on<CreateAccountLastNameChanged>(
        edit([](CreateAccountState& s, const CreateAccountLastNameChanged& e) {
            s.lastName = TextInput::dirty(e.lastName);
        }));
    on<CreateAccountSubmit>(
        [this](CreateAccountSubmit, CreateAccountState s) { return _submit(std::move(s)); });
    on<CreateAccountConfirmPrivacyChanged>(
        [this](CreateAccountConfirmPrivacyChanged, CreateAccountState s) -> QCoro::Task<void> {
            // The event carries no value; each one flips the consent, so sending it twice restores
            // the old choice.
            s.confirmPrivacy = !s.confirmPrivacy;
            emit(std::move(s));
            co_return;
        });
    on<CreateAccountResetMessage>(
        [this](CreateAccountResetMessage, CreateAccountState s) -> QCoro::Task<void> {
            // Clears both texts but keeps the status and the fields.
            s.errorMessage.reset();
            s.resultMessage.reset();
            emit(std::move(s));
            co_return;
        });
    on<CreateAccountValidate>(
        [this](CreateAccountValidate, CreateAccountState s) { return _validate(std::move(s)); });
}

// Returns the first problem found, so the order of the checks decides what the user reads. An
// empty repeat field beside the password "abc" gives the required-fields message, not the mismatch
// one; "abc" against "abd" gives the mismatch.
std::optional<QString> CreateAccountBloc::formMessage(const CreateAccountState& s)
{
    // Only the e-mail's own error counts here; for the other fields it is enough not to be empty.
    // Their input rules are left to validateInputs.
    if (s.email.error() || s.firstName.value.isEmpty() || s.lastName.value.isEmpty()
        || s.password.value.isEmpty() || s.repeatPassword.value.isEmpty())
        return QStringLiteral("Please provide all required fields.");
    if (s.password.value != s.repeatPassword.value)
        return QStringLiteral(R"(Please make sure "Password" and "Repeat Password" fields match)");
    if (!s.confirmPrivacy)
        return QStringLiteral("Please agree to the Terms and Conditions to continue.");
    return std::nullopt;
}

QCoro::Task<void> CreateAccountBloc::_validate(CreateAccountState seen)
{
    const std::optional<QString> message = formMessage(seen);
    // A message forces the status to invalid, which also covers the consent and the password
    // match, neither of which is passed to validateInputs as such. Without a message,
    // validateInputs alone decides, and errorMessage stays empty even if it finds the form
    // invalid.
    seen.status = message ? FormStatus::invalid
                          : validateInputs(seen.email, seen.password, seen.repeatPassword,
                              seen.lastName, seen.firstName);
    // Emitted without the message first, so that the same message twice in a row still shows up as
    // a change from none.
    seen.errorMessage.reset();
    emit(seen);
    seen.errorMessage = message;
    emit(seen);
    co_return;
}

QCoro::Task<void> CreateAccountBloc::_submit(CreateAccountState seen)
{
    // The second test keeps a submit from sending another request while one is under way.
    if (!passedValidation(seen.status) || seen.status == FormStatus::submissionInProgress)
        co_return;
    seen.status = FormStatus::submissionInProgress;
    seen.errorMessage.reset();
    seen.resultMessage.reset();
    // Emitted before the request, so the progress status is visible while the answer is awaited.
    emit(seen);

    RegistrationAccount account;
    account.agreedToTerms = seen.confirmPrivacy;
    account.email = seen.email.value;
    account.firstName = seen.firstName.value;
    account.lastName = seen.lastName.value;
    account.password1 = seen.password.value;
    account.password2 = seen.repeatPassword.value;
    // The failure is kept as a value and becomes the form's own message below.
    const Result<QString> answer
        = co_await catchFailure(m_client->createAccount(std::move(account)), false);

    // Starts from the current state, not from `seen`: fields edited during the request would
    // otherwise fall back to their submitted values.
    CreateAccountState next = state();
    next.errorMessage.reset();
    if (answer) {
        next.resultMessage = QStringLiteral("success");
        next.status = FormStatus::submissionSuccess;
    } else {
        // Failure text goes into resultMessage too, so the status tells whether it reports success
        // or failure.
        next.resultMessage = formMessageOf(answer.error());
        next.status = FormStatus::submissionFailure;
    }
    emit(next);
}

} // namespace zqv

#include "moc_create_account_bloc.cpp"
