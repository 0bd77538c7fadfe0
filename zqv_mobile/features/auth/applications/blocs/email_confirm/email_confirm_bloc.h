#pragma once

#include "core/blocs/bloc.h"
#include "features/auth/applications/blocs/email_confirm/email_confirm_event.h"
#include "features/auth/applications/blocs/email_confirm/email_confirm_state.h"

#include <QPointer>
#include <memory>

namespace zqv {

class AuthBloc;
class AuthClient;
class DeepLinkBloc;

/// Confirms the address of a new account from the link in its confirmation e-mail and
/// signs the user in with the answer. Follows the deep-link state for the whole run.
class EmailConfirmBloc
    : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<EmailConfirmEvent, EmailConfirmState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the root component")

public:
    EmailConfirmBloc(AuthBloc* authBloc, std::shared_ptr<AuthClient> client, DeepLinkBloc* deepLinkBloc);

private:
    QCoro::Task<void> _emailConfirmRequested(EmailConfirmRequested event);

    QPointer<AuthBloc> m_authBloc;
    std::shared_ptr<AuthClient> m_client;
    QPointer<DeepLinkBloc> m_deepLinkBloc;
};

} // namespace zqv
