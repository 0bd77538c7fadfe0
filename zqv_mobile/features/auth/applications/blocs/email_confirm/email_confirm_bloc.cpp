#include "features/auth/applications/blocs/email_confirm/email_confirm_bloc.h"

#include "core/blocs/deep_link/deep_link_bloc.h"
#include "core/errors/future_extensions.h"
#include "features/auth/applications/blocs/auth/auth_bloc.h"
#include "features/auth/data/api/auth_client.h"

namespace zqv {

EmailConfirmBloc::EmailConfirmBloc(
    AuthBloc* authBloc, std::shared_ptr<AuthClient> client, DeepLinkBloc* deepLinkBloc)
    : Bloc(EmailConfirmInitial {})
    , m_authBloc(authBloc)
    , m_client(std::move(client))
    , m_deepLinkBloc(deepLinkBloc)
{
    on<EmailConfirmRequested>(
        [this](EmailConfirmRequested e) { return _emailConfirmRequested(std::move(e)); });
    on<EmailConfirmReplacementAnswered>(
        [this](EmailConfirmReplacementAnswered e) { return _replacementAnswered(e); });
    if (authBloc) {
        // A confirmation that waited for the stored sign-in is decided once that is known.
        keep(authBloc->listen([this](const AuthState&) {
            if (!std::holds_alternative<EmailConfirmReplacementAsked>(state()))
                decide();
        }));
    }
    if (!deepLinkBloc)
        return;
    // The link that opened the application; the deep-link state is left as it is.
    if (const auto* pending = std::get_if<EmailConfirmationRequested>(&deepLinkBloc->state()))
        add(EmailConfirmRequested { pending->token });
    keep(deepLinkBloc->listen([this](const DeepLinkState& state) {
        const auto* request = std::get_if<EmailConfirmationRequested>(&state);
        if (!request)
            return;
        add(EmailConfirmRequested { request->token });
        if (m_deepLinkBloc)
            m_deepLinkBloc->add(DeepLinkResolved {});
    }));
}

QCoro::Task<void> EmailConfirmBloc::_emailConfirmRequested(EmailConfirmRequested event)
{
    const Result<AuthResult> confirmed = co_await catchFailure(m_client->confirmEmail(event.token));
    if (!confirmed)
        co_return; // the error dialog has shown the back end's message
    m_pending = *confirmed; // a later confirmation replaces one still waiting
    decide();
}

QCoro::Task<void> EmailConfirmBloc::_replacementAnswered(EmailConfirmReplacementAnswered event)
{
    if (!m_pending)
        co_return;
    AuthResult result = *std::exchange(m_pending, std::nullopt);
    if (event.replace)
        signIn(std::move(result));
    else
        emit(EmailConfirmed {}); // the address is confirmed; the current sign-in stays
}

void EmailConfirmBloc::decide()
{
    if (!m_pending)
        return;
    if (!m_authBloc)
        return signIn(*std::exchange(m_pending, std::nullopt));
    const AuthState& auth = m_authBloc->state();
    if (std::holds_alternative<AuthInitial>(auth))
        return; // still restoring the stored sign-in
    const auto* signedIn = std::get_if<AuthAuthenticated>(&auth);
    if (signedIn && signedIn->user.email.compare(m_pending->user.email, Qt::CaseInsensitive) != 0) {
        emit(EmailConfirmReplacementAsked { m_pending->user.email, signedIn->user.email });
        return;
    }
    signIn(*std::exchange(m_pending, std::nullopt));
}

void EmailConfirmBloc::signIn(AuthResult result)
{
    emit(EmailConfirmed {});
    if (m_authBloc)
        m_authBloc->add(AuthChanged { std::move(result) });
}

} // namespace zqv

#include "moc_email_confirm_bloc.cpp"
