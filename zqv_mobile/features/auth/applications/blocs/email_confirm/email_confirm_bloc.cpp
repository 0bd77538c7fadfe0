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
    emit(EmailConfirmed {});
    if (m_authBloc)
        m_authBloc->add(AuthChanged { *confirmed });
}

} // namespace zqv
